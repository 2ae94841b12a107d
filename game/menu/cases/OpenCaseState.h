/*
 * Names the steps of case opening and ties them to a listener interface, through which the screens
 * learn of a change and show or hide themselves.
 */
#pragma once

#include "game/foundation/StateHolder.h"

namespace kestrel {

enum class OpenCaseState { SingleCase = 0, ChooseCase = 1, Prize = 2 };

class IOnOpenCaseStateChanged {
public:
    virtual ~IOnOpenCaseStateChanged() = default;
    virtual void OnOpenCaseStateChanged(OpenCaseState state) = 0;
};

// The case-opening scene's screens.
class OpenCaseStateManager
    : public StateHolder<OpenCaseState, IOnOpenCaseStateChanged, &IOnOpenCaseStateChanged::OnOpenCaseStateChanged> {};

}  // namespace kestrel
