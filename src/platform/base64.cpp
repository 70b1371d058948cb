#include "platform/base64.h"

#include <array>
#include <cstring>

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint32_t kInvalid = 0xFF000000u;  // any of these bits: not an alphabet character

// Two characters per 12 bits: half the lookups of one table per character.
struct PairTable {
  std::array<std::array<char, 2>, 4096> pairs{};
  constexpr PairTable() {
    for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
  }
};
constexpr PairTable kPairs;

// A character's six bits already shifted to its place in the group, so a group is the
// OR of four lookups and one test finds any bad character in it.
struct DecodeTable {
  std::array<std::array<std::uint32_t, 256>, 4> placed{};
  constexpr DecodeTable() {
    for (auto& table : placed) table.fill(kInvalid);
    for (std::uint32_t v = 0; v < 64; ++v) {
      const auto c = static_cast<unsigned char>(kAlphabet[v]);
      for (int slot = 0; slot < 4; ++slot) placed[slot][c] = v << (6 * (3 - slot));
    }
  }
};
constexpr DecodeTable kDecode;

std::uint32_t Group(const unsigned char* in) {
  return kDecode.placed[0][in[0]] | kDecode.placed[1][in[1]] | kDecode.placed[2][in[2]] | kDecode.placed[3][in[3]];
}

void PutPairs(char* out, std::uint32_t bits24) {
  std::memcpy(out, kPairs.pairs[bits24 >> 12].data(), 2);
  std::memcpy(out + 2, kPairs.pairs[bits24 & 0xFFF].data(), 2);
}

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  const std::uint8_t* in = bytes.data();
  char* out = text.data();
  const std::size_t whole = bytes.size() / 3;
  for (std::size_t g = 0; g < whole; ++g, in += 3, out += 4) {
    PutPairs(out, std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2]);
  }
  const std::size_t rest = bytes.size() % 3;
  if (rest > 0) {
    const std::uint32_t bits = std::uint32_t{in[0]} << 16 | (rest == 2 ? std::uint32_t{in[1]} << 8 : 0);
    out[0] = kAlphabet[bits >> 18];
    out[1] = kAlphabet[(bits >> 12) & 63];
    if (rest == 2) out[2] = kAlphabet[(bits >> 6) & 63];
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::vector<std::uint8_t>{};
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t groups = text.size() / 4;
  const std::size_t padding = text[text.size() - 1] != '=' ? 0 : text[text.size() - 2] != '=' ? 1 : 2;
  std::vector<std::uint8_t> bytes(groups * 3 - padding);
  std::uint8_t* out = bytes.data();
  // Every group but the last is whole: '=' there is not in the table, so it is refused.
  std::uint32_t bad = 0;
  for (std::size_t g = 0; g + 1 < groups; ++g, in += 4, out += 3) {
    const std::uint32_t bits = Group(in);
    bad |= bits;
    out[0] = static_cast<std::uint8_t>(bits >> 16);
    out[1] = static_cast<std::uint8_t>(bits >> 8);
    out[2] = static_cast<std::uint8_t>(bits);
  }
  if (bad & kInvalid) return std::nullopt;
  // The last group: padding stands for 'A' (zero bits), which must also be what the
  // padded-out bits of the last character hold.
  unsigned char last[4] = {in[0], in[1], in[2], in[3]};
  for (std::size_t i = 4 - padding; i < 4; ++i) last[i] = 'A';
  const std::uint32_t bits = Group(last);
  const std::uint32_t spare = padding == 2 ? 0xFFFFu : padding == 1 ? 0xFFu : 0u;
  if ((bits & kInvalid) || (bits & spare)) return std::nullopt;
  const std::uint8_t tail[3] = {static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 8),
                                static_cast<std::uint8_t>(bits)};
  std::memcpy(out, tail, 3 - padding);
  return bytes;
}

}  // namespace platform
