// The orthographic camera that shows the "GUI" layer, registered with the GUI manager.
// Every scene's GUI is laid out for a 768-unit-high view centred on this camera; on
// screens narrower than 3:2 the camera's rescaler widens the view to keep 1152 units across.
#pragma once

namespace platform {
class Camera;
}

platform::Camera* BuildGuiCamera();
