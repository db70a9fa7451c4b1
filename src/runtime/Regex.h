#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace runtime {

// A regular expression (PCRE2, UTF-8) with these operations: match and the matched groups of
// the last match, split, replace and map. Options: "g" global (replace, split and map act on every
// match; without it only the first), "i" case-insensitive, "m" multi-line, "s" dot matches newlines,
// "u" UTF-8 (always on). An invalid pattern raises runtime::Error.
class Regex {
public:
    Regex(const std::string& pattern, const std::string& options = "");
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // Finds the first match in s; its groups are kept for matched().
    bool match(const std::string& s);
    // Finds the first match in s[pos, pos + len) (len < 0: to the end); positions refer to s.
    bool matchSub(const std::string& s, size_t pos, long len = -1);
    // Group n of the last match ("" for a group that did not take part). An n out of range, or no
    // successful match, raises runtime::Error("Invalid group") / ("No string matched").
    std::string matched(int n) const;
    std::string matchedLeft() const;
    std::string matchedRight() const;
    // Byte position and length of the last whole match.
    std::pair<size_t, size_t> matchedPos() const;
    int groupCount() const;

    // The parts of s between matches (every match with "g", else the first).
    std::vector<std::string> split(const std::string& s);
    // s with matches replaced by `by`, where "$1".."$9" stand for groups and "$$" for "$".
    std::string replace(const std::string& s, const std::string& by);
    // s with each match replaced by f(this regex), which can read matched().
    std::string map(const std::string& s, const std::function<std::string(Regex&)>& f);

private:
    struct Impl;
    bool run(const std::string& s, size_t start, size_t end);
    bool search(size_t start, size_t end, bool checked);
    std::unique_ptr<Impl> impl_;
};

}  // namespace runtime
