#pragma once
// Reading content files into JSON documents. Internal to the content folder. Safe to call from any
// thread: it touches nothing but the file and its arguments.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::content {

// Parses `text`; a syntax error becomes one problem line ("FILE: malformed JSON at line L, column C: …").
bool ParseDocument(const std::string& text, const std::string& file, nlohmann::json& out,
                   std::vector<std::string>& problems);
// Whether `path` (links followed) lies inside the folder `root`.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& path);
// Reads and parses the file at `path` inside the content folder `root` (`file` names it in problem lines).
// A link that leads outside the folder and a file too large to be content are refused unread.
bool ReadDocument(const std::filesystem::path& root, const std::filesystem::path& path,
                  const std::string& file, nlohmann::json& out, std::vector<std::string>& problems);
// Each line once, in first-seen order.
std::vector<std::string> UniqueLines(const std::vector<std::string>& lines);

}  // namespace engine::content
