#include "tests/help/chm_builder.h"

#include <gtest/gtest.h>

namespace varnok::testing {
namespace {

constexpr std::size_t kItsf = 0x60;
constexpr std::size_t kItsp = 0x54;
constexpr std::size_t kPmgl = 20;

void PutEncInt(std::string* out, std::uint64_t value) {
  std::string groups(1, static_cast<char>(value & 0x7F));
  for (value >>= 7; value != 0; value >>= 7) {
    groups.insert(groups.begin(), static_cast<char>(0x80 | (value & 0x7F)));
  }
  *out += groups;
}

std::uint64_t GetEncInt(const std::string& bytes, std::size_t* at) {
  std::uint64_t value = 0;
  while (true) {
    const auto byte = static_cast<unsigned char>(bytes.at((*at)++));
    value = value << 7 | (byte & 0x7Fu);
    if ((byte & 0x80u) == 0) return value;
  }
}

}  // namespace

void PutLe(std::string* bytes, std::size_t at, std::uint64_t value,
           std::size_t size) {
  if (bytes->size() < at + size) bytes->resize(at + size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    (*bytes)[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

std::uint64_t GetLe(const std::string& bytes, std::size_t at,
                    std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = size; i > 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes.at(at + i - 1));
  }
  return value;
}

ChmLayout ReadChmLayout(const std::string& chm) {
  ChmLayout layout;
  const std::size_t dir = GetLe(chm, 72, 8);
  const std::size_t data = GetLe(chm, 88, 8);
  layout.chunkLength = static_cast<std::uint32_t>(GetLe(chm, dir + 16, 4));
  EXPECT_EQ(GetLe(chm, dir + 44, 4), 1u) << "one listing chunk";
  const std::string chunk = chm.substr(dir + kItsp, layout.chunkLength);
  EXPECT_EQ(chunk.substr(0, 4), "PMGL");
  const std::size_t end = layout.chunkLength - GetLe(chunk, 4, 4);
  std::size_t at = kPmgl;
  while (at < end) {
    ChmEntry entry;
    const std::uint64_t length = GetEncInt(chunk, &at);
    entry.path = chunk.substr(at, length);
    at += length;
    entry.section = GetEncInt(chunk, &at);
    entry.offset = GetEncInt(chunk, &at);
    entry.length = GetEncInt(chunk, &at);
    layout.entries.push_back(entry);
  }
  layout.content = chm.substr(data);
  return layout;
}

std::string WriteChm(const ChmLayout& layout) {
  std::string listing = "PMGL";
  PutLe(&listing, 4, 0, 4);  // free space, set below
  PutLe(&listing, 8, 0, 4);
  PutLe(&listing, 12, 0xFFFFFFFF, 4);
  PutLe(&listing, 16, 0xFFFFFFFF, 4);
  for (const ChmEntry& entry : layout.entries) {
    PutEncInt(&listing, entry.path.size());
    listing += entry.path;
    PutEncInt(&listing, entry.section);
    PutEncInt(&listing, entry.offset);
    PutEncInt(&listing, entry.length);
  }
  EXPECT_LE(listing.size(), layout.chunkLength);
  PutLe(&listing, 4, layout.chunkLength - listing.size(), 4);
  listing.resize(layout.chunkLength, '\0');

  std::vector<std::string> chunks{listing};
  chunks.insert(chunks.end(), layout.moreChunks.begin(),
                layout.moreChunks.end());
  const std::uint64_t dirLength = kItsp + chunks.size() * layout.chunkLength;

  std::string chm = "ITSF";
  PutLe(&chm, 4, 3, 4);
  PutLe(&chm, 8, kItsf, 4);
  PutLe(&chm, 12, 1, 4);
  PutLe(&chm, 72, kItsf, 8);
  PutLe(&chm, 80, dirLength, 8);
  PutLe(&chm, 88, kItsf + dirLength, 8);
  std::string itsp = "ITSP";
  PutLe(&itsp, 4, 1, 4);
  PutLe(&itsp, 8, kItsp, 4);
  PutLe(&itsp, 16, layout.chunkLength, 4);
  PutLe(&itsp, 20, 2, 4);
  PutLe(&itsp, 24, layout.indexRoot < 0 ? 1 : 2, 4);
  PutLe(&itsp, 28, static_cast<std::uint32_t>(layout.indexRoot), 4);
  PutLe(&itsp, 32, 0, 4);
  PutLe(&itsp, 36, 0, 4);
  PutLe(&itsp, 40, 0xFFFFFFFF, 4);
  PutLe(&itsp, 44, chunks.size(), 4);
  PutLe(&itsp, 48, 0x409, 4);
  PutLe(&itsp, 68, kItsp, 4);
  itsp.resize(kItsp, '\xFF');
  chm += itsp;
  for (const std::string& chunk : chunks) chm += chunk;
  return chm + layout.content;
}

std::string MakeChm(
    const std::vector<std::pair<std::string, std::string>>& files,
    const std::string& title, const std::string& start,
    const std::string& contents) {
  std::string system;
  PutLe(&system, 0, 3, 4);
  const auto record = [&system](std::uint16_t code, const std::string& text) {
    if (text.empty()) return;
    const std::size_t at = system.size();
    PutLe(&system, at, code, 2);
    PutLe(&system, at + 2, text.size() + 1, 2);
    system += text;
    system.push_back('\0');
  };
  record(0, contents);
  record(2, start);
  record(3, title);
  ChmLayout layout;
  std::vector<std::pair<std::string, std::string>> all{{"/#SYSTEM", system}};
  all.insert(all.end(), files.begin(), files.end());
  for (const auto& [path, bytes] : all) {
    layout.entries.push_back({path, 0, layout.content.size(), bytes.size()});
    layout.content += bytes;
  }
  return WriteChm(layout);
}

ChmEntry& EntryAt(ChmLayout& layout, const std::string& path) {
  for (ChmEntry& entry : layout.entries) {
    if (entry.path == path) return entry;
  }
  ADD_FAILURE() << "no entry " << path;
  static ChmEntry none;
  return none;
}

}  // namespace varnok::testing
