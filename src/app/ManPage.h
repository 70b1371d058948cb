// The manual page (section 6, games) of the launcher, written from the same option
// table as --help, so the page an install carries never lists other options than the
// binary takes.
#pragma once

#include <string>
#include <string_view>

namespace CLI {
class App;
}

// The page in roff (man(7) macros); options hidden from --help stay out of it too.
std::string ManPage(const CLI::App& app, std::string_view version);
