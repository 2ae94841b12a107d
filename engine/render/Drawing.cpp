/*
 * Looks the engine up with Find and checks each pointer, so a missing engine or render service
 * simply means false.
 */
#include "engine/render/Drawing.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"

namespace kestrel::engine {

bool Drawing::Active() {
    Engine* engine = Engine::Find();
    RenderService* render = engine ? engine->GetService<RenderService>() : nullptr;
    return render && render->Device().ReadsDrawLists();
}

}  // namespace kestrel::engine
