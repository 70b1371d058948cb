// The local account: the name kept in the data folder's "account.json" ({"name": "..."}).
// Data folders of one system user get the same name, so they are one account with one
// set of cloud values, achievements and scores in the shared cloud folder.
#pragma once

#include <string>

namespace platform::local {

struct Account {
  std::string name;      // also the display name
  std::string playerId;  // derived from the name, so the same on every data folder
};

inline constexpr const char* kAccountFileName = "account.json";

// The data folder's account; when it has none yet, the one the first sign-in creates
// from $USER (else $LOGNAME, else "player"). A file that cannot be read is logged and
// left as it is; the system's name stands in for this run.
Account LoadAccount(const std::string& dataDir);

// Writes the account file unless the data folder has one. False (logged) when it fails.
bool KeepAccount(const std::string& dataDir, const Account& account);

}  // namespace platform::local
