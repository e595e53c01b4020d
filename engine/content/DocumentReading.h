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
// Reads and parses the file at `path` (`file` names it in problem lines).
bool ReadDocument(const std::filesystem::path& path, const std::string& file, nlohmann::json& out,
                  std::vector<std::string>& problems);
// Each line once, in first-seen order.
std::vector<std::string> UniqueLines(const std::vector<std::string>& lines);

}  // namespace engine::content
