#pragma once

namespace kestrel::content {

class IconLibrary;

// White surfaces that images tint and stretch: the 9-sliced button face and card, a circle, the
// movement stick's base and knob, and the empty shop slot.
class PanelPictures {
public:
    static void AddTo(IconLibrary& library);
};

}  // namespace kestrel::content
