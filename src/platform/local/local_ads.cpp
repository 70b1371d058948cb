#include "platform/local/local_ads.h"

namespace platform::local {

std::unique_ptr<AdNetwork> MakeLocalAdNetwork(Engine&, const LocalAdsConfig&) { return std::make_unique<AdNetwork>(); }

}  // namespace platform::local
