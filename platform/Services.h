#pragma once
// The platform services of one run, as the front-end that starts the run chooses them. A window gets
// services a player can use alone: rewarded videos play as an overlay and complete after their delay,
// purchases complete, addresses open in the desktop's opener. Headless and scripted runs get services that
// wait for the script: videos and purchases complete when told, addresses are only logged.
namespace engine {
class Engine;
}

namespace platform {

void InstallWindowServices(engine::Engine& running);
void InstallScriptedServices(engine::Engine& running);

}  // namespace platform
