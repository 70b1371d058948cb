// The ad network's SDK as the game needs it: initialise, load one full-screen ad per
// format and ad unit, show it with closed / failed (and, for rewarded ads, earned)
// notifications, and banner views at seven screen positions.
//
// Phones link the network's own SDK; the desktop build installs the local network of
// platform/local/ (house ads for the game's own vehicles and worlds, drawn by our GUI).
// Until one is installed (`AdsSdk::Install`), the SDK is the absent one, this base
// class: initialising completes, and every load fails with "no ad network".
//
// A phone's SDK reports no initialisation failure; the desktop's network can be told to
// fail (its faults file), so `Initialize` takes a `failed` notification as well, which
// the phone networks never call.
//
// Notifications come on a later frame of the main thread, never inside the call that
// asked, except the absent SDK's, which come at once. While a full-screen ad shows, the
// game is paused (time scale 0, sounds paused) and resumes exactly as it was after it;
// pointers and keys reach only the ad. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace platform {

enum class AdFormat { Interstitial, Rewarded, AppOpen };

// The seven banner places; the values are those of the game's configuration.
enum class BannerPlace { TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// One loaded full-screen ad; shown at most once.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  // Set before Show. `earned` is called for rewarded ads only, before `closed`.
  std::function<void()> closed;
  std::function<void(const std::string& message)> showFailed;
  std::function<void()> earned;
  virtual void Show() = 0;
  // Drops the ad without showing it (an overlay that shows is closed, without reward).
  virtual void Destroy() = 0;
};

// A banner of the standard size at a place, kept inside the screen at every aspect.
class BannerView {
 public:
  virtual ~BannerView() = default;
  std::function<void()> loaded;
  std::function<void(const std::string& message)> loadFailed;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

using AdLoaded = std::function<void(std::unique_ptr<FullScreenAd> ad, const std::string& error)>;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // Either `completed` or `failed` is called once, or neither (a network that never answers).
  virtual void Initialize(std::function<void()> completed, std::function<void(const std::string& message)> failed);
  // One ad for the unit (an empty request); `done` gets the ad, or none and the message.
  virtual void Load(AdFormat format, std::string_view adUnitId, AdLoaded done);
  virtual std::unique_ptr<BannerView> CreateBanner(std::string_view adUnitId, BannerPlace place);
  // A full-screen ad covers the game: a scene that answers the back key leaves it alone.
  virtual bool FullScreenAdShowing() const { return false; }
};

class AdsSdk : public EngineService {
 public:
  explicit AdsSdk(Engine& engine);
  ~AdsSdk() override;

  void Install(std::unique_ptr<AdNetwork> network);
  AdNetwork& network() { return *network_; }

  static AdNetwork& Current();

 private:
  std::unique_ptr<AdNetwork> network_;
};

}  // namespace platform
