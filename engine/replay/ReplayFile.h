// ReplayFile: a replay on disk. A short text magic, a JSON header (readable with any tool), then
// the frames as a compact binary tape: a frame with no events and an unchanged frame time is one
// byte. Reading checks every field and bound and says what was wrong, never trusting the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/replay/Replay.h"

namespace sw {

// Files larger than this are refused unread (about 40 hours of play at 60 frames per second).
inline constexpr std::uintmax_t kMaxReplayFileBytes = 64u * 1024u * 1024u;

// Writes the replay to path, replacing it atomically (a temporary file renamed over it).
// False with a message in error when it cannot.
bool writeReplayFile(const std::filesystem::path& path, const Replay& replay, std::string& error);

// Reads a replay; nothing, with "FILE: what was wrong" in error, for a bad or unreadable file.
[[nodiscard]] std::optional<Replay> readReplayFile(const std::filesystem::path& path, std::string& error);

// The same, for bytes already in memory (name is used in messages).
[[nodiscard]] std::optional<Replay> decodeReplay(const std::string& bytes, const std::string& name, std::string& error);
[[nodiscard]] std::string encodeReplay(const Replay& replay);

}  // namespace sw
