#include "content/gen/icons/GeneratedIcons.h"

namespace kestrel::content {

void RegisterGeneratedIcons(engine::Resources&) {}

}  // namespace kestrel::content
