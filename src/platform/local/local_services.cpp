#include "platform/local/local_services.h"

namespace platform::local {

std::string DefaultCloudFolder() { return {}; }

std::unique_ptr<ServicesKit> MakeLocalServices(Engine&, const LocalServicesConfig&) {
  return std::make_unique<ServicesKit>();
}

}  // namespace platform::local
