// The orthographic camera that shows the "GUI" layer, registered with the GUI manager.
// Every scene's GUI is laid out for a 768-unit-high view centred on this camera.
#pragma once

namespace platform {
class Camera;
}

platform::Camera* BuildGuiCamera();
