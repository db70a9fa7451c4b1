// Runs PCRE2 patterns over UTF-8 strings, with all positions counted in bytes. Each search
// overwrites the one stored match, and the matched functions read it back, so a result lasts only
// until the next search on the same object. split() and map() store the subject once and search it
// repeatedly. The code unit width must be defined before pcre2.h is included.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "runtime/Regex.h"

#include <pcre2.h>

#include "runtime/Error.h"

namespace runtime {

// Owns the PCRE2 handles. The offsets in data refer to subject, so the two must change together.
// Either handle can still be null when the constructor throws, hence the tests in the destructor.
struct Regex::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    bool global = false;
    // The subject of the last match (copied: the caller's string may go away).
    std::string subject;
    bool matched = false;
    ~Impl() {
        if (data) pcre2_match_data_free(data);
        if (code) pcre2_code_free(code);
    }
};

Regex::Regex(const std::string& pattern, const std::string& options) : impl_(std::make_unique<Impl>()) {
    uint32_t flags = PCRE2_UTF;
    for (char c : options) {
        switch (c) {
            case 'g': impl_->global = true; break;
            case 'i': flags |= PCRE2_CASELESS; break;
            case 'm': flags |= PCRE2_MULTILINE; break;
            case 's': flags |= PCRE2_DOTALL; break;
            // Accepted without effect, since UTF mode is already on.
            case 'u': break;
            default: throw Error(std::string("Unsupported regexp option '") + c + "'");
        }
    }
    int err = 0;
    PCRE2_SIZE offset = 0;
    impl_->code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &err, &offset, nullptr);
    if (!impl_->code) {
        PCRE2_UCHAR msg[256];
        pcre2_get_error_message(err, msg, sizeof msg);
        throw Error("Invalid regular expression \"" + pattern + "\": " + reinterpret_cast<const char*>(msg));
    }
    impl_->data = pcre2_match_data_create_from_pattern(impl_->code, nullptr);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::run(const std::string& s, size_t start, size_t end) {
    impl_->subject = s;
    return search(start, end, false);
}

// start is an offset, not a cut: a lookbehind can see the text before it, and ^ without the m
// option matches only at byte 0. end is a real cut, so $ matches there. Pass checked only when an
// earlier search has already validated this same subject, because PCRE2 then skips its UTF-8
// check.
bool Regex::search(size_t start, size_t end, bool checked) {
    // The search is limited to [start, end) by matching on a length-limited subject. Invalid UTF-8
    // in the subject gives no match rather than a fault.
    int rc = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(impl_->subject.data()), end, start,
                         checked ? PCRE2_NO_UTF_CHECK : 0, impl_->data, nullptr);
    impl_->matched = rc >= 0;
    return impl_->matched;
}

bool Regex::match(const std::string& s) { return run(s, 0, s.size()); }

bool Regex::matchSub(const std::string& s, size_t pos, long len) {
    // A start equal to the size is allowed, since an empty match is possible there. Beyond it the
    // old match is cleared, so that matched() throws instead of returning stale text.
    if (pos > s.size()) {
        impl_->matched = false;
        return false;
    }
    size_t end = len < 0 ? s.size() : std::min(s.size(), pos + static_cast<size_t>(len));
    return run(s, pos, end);
}

int Regex::groupCount() const {
    uint32_t n = 0;
    pcre2_pattern_info(impl_->code, PCRE2_INFO_CAPTURECOUNT, &n);
    return static_cast<int>(n);
}

std::string Regex::matched(int n) const {
    if (!impl_->matched) throw Error("No string matched");
    if (n < 0 || n > groupCount()) throw Error("Invalid group");
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(impl_->data);
    uint32_t pairs = pcre2_get_ovector_count(impl_->data);
    // A group that took no part has no offsets: (a)|(b) on "b" leaves group 1 unset, which reads
    // as empty text.
    if (static_cast<uint32_t>(n) >= pairs || ov[2 * n] == PCRE2_UNSET) return "";
    return impl_->subject.substr(ov[2 * n], ov[2 * n + 1] - ov[2 * n]);
}

std::pair<size_t, size_t> Regex::matchedPos() const {
    if (!impl_->matched) throw Error("No string matched");
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(impl_->data);
    return {ov[0], ov[1] - ov[0]};
}

std::string Regex::matchedLeft() const {
    auto [p, l] = matchedPos();
    return impl_->subject.substr(0, p);
}

std::string Regex::matchedRight() const {
    auto [p, l] = matchedPos();
    return impl_->subject.substr(p + l);
}

namespace {
// The next start after a match at [p, p + l): past an empty match by one whole UTF-8 character.
size_t advance(const std::string& s, size_t p, size_t l) {
    if (l > 0) return p + l;
    // Stepping by whole characters keeps the next start on a character boundary, as unchecked
    // searches require. At the end of the text this returns size + 1, which ends the callers'
    // loops.
    size_t q = p + 1;
    while (q < s.size() && (static_cast<unsigned char>(s[q]) & 0xC0) == 0x80) ++q;
    return q;
}
}  // namespace

// Without the g option only the first cut is made: "," on "a,b,c" gives "a" and "b,c". With it, an
// empty pattern on "abc" gives "a", "b" and "c".
std::vector<std::string> Regex::split(const std::string& s) {
    std::vector<std::string> out;
    size_t last = 0, pos = 0;
    impl_->subject = s;
    for (bool checked = false; pos <= s.size() && search(pos, s.size(), checked); checked = true) {
        auto [p, l] = matchedPos();
        if (l == 0 && p >= s.size()) break;  // an empty match at the end splits nothing off
        if (l == 0 && p == last) {           // nor does one right after the previous cut
            pos = advance(s, p, l);
            continue;
        }
        out.push_back(s.substr(last, p - last));
        last = p + l;
        pos = advance(s, p, l);
        if (!impl_->global) break;
    }
    // The rest is added even when empty, so "a," split at "," gives "a" and "".
    out.push_back(s.substr(std::min(last, s.size())));
    return out;
}

// f may read the current match but must not start another search on this object, as the loop goes
// on searching the stored subject.
std::string Regex::map(const std::string& s, const std::function<std::string(Regex&)>& f) {
    std::string out;
    size_t last = 0, pos = 0;
    impl_->subject = s;
    for (bool checked = false; pos <= s.size() && search(pos, s.size(), checked); checked = true) {
        auto [p, l] = matchedPos();
        out += s.substr(last, p - last);
        out += f(*this);
        last = p + l;
        // The character after an empty match is copied here because the next search starts beyond
        // it. With g, x* replaced by "-" in "abc" gives "-a-b-c-".
        if (l == 0 && p < s.size()) {
            size_t next = advance(s, p, l);
            out += s.substr(p, next - p);
            last = next;
        }
        pos = advance(s, p, l);
        if (!impl_->global) break;
    }
    if (last < s.size()) out += s.substr(last);
    return out;
}

// $0 to $9 insert groups and $$ a dollar sign. Only one digit is read, so $12 is group 1 followed
// by "2". A reference above the group count stays as written, as does a final $.
std::string Regex::replace(const std::string& s, const std::string& by) {
    return map(s, [&by](Regex& r) {
        std::string out;
        for (size_t i = 0; i < by.size(); ++i) {
            if (by[i] == '$' && i + 1 < by.size()) {
                char c = by[i + 1];
                if (c == '$') {
                    out += '$';
                    ++i;
                    continue;
                }
                if (c >= '0' && c <= '9' && (c - '0') <= r.groupCount()) {
                    out += r.matched(c - '0');
                    ++i;
                    continue;
                }
            }
            out += by[i];
        }
        return out;
    });
}

}  // namespace runtime
