// A PNG the renderer wrote, read back for checking what was drawn.
#pragma once

#include <array>
#include <filesystem>
#include <memory>

struct Picture {
  int width = 0, height = 0;
  std::shared_ptr<unsigned char> pixels;  // RGB rows from the top; empty when unreadable

  // The colour at column x, row y (rows counted from the top).
  std::array<int, 3> At(int x, int y) const;
};

Picture LoadPicture(const std::filesystem::path& file);
