// The MS-NRBF reference streams another writer made (../shared/vectors/nrbf/).
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline const std::string kNrbfVectors = std::string(TORVIQUE_VECTORS_DIR) + "/nrbf/";

// The stream "<name>.bin".
inline std::vector<std::uint8_t> ReadNrbfVector(const std::string& name) {
  std::ifstream in(kNrbfVectors + name + ".bin", std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}
