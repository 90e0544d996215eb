// Tag extraction by plain substring search; see XMLParser.h.
#include "extract/XMLParser.h"

#include <string.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr auto npos = std::string_view::npos;

// The first occurrence of `needle` at or after `from`. The C library's memmem takes linear
// time on every input, where a plain find slows down on documents in which the needle's first
// character stands everywhere (a hostile answer of nothing but "<").
std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from = 0) {
    if (from > text.size()) {
        return npos;
    }
    // memmem must not be given the null data of an empty view.
    if (needle.empty()) {
        return from;
    }
    if (text.size() - from < needle.size()) {
        return npos;
    }
    const void* found =
        ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : npos;
}

std::string Marker(std::string_view head, std::string_view name, std::string_view tail) {
    std::string marker;
    marker.reserve(head.size() + name.size() + tail.size());
    return marker.append(head).append(name).append(tail);
}

std::string OpeningPrefix(std::string_view name) {
    return Marker("<", name, "");
}
std::string OpeningTag(std::string_view name) {
    return Marker("<", name, ">");
}
std::string ClosingTag(std::string_view name) {
    return Marker("</", name, ">");
}

// The rest of `text` after its first `count` characters (empty when it is shorter).
std::string_view DropHead(std::string_view text, std::size_t count) {
    return text.substr(std::min(count, text.size()));
}

// The first occurrence of a fixed needle at or after a position that only ever grows.
// A found position stays the answer until the search start passes it, so each needle's
// searches together scan the document about once.
class ForwardSearch {
public:
    ForwardSearch(std::string_view text, std::string needle)
        : text_(text), needle_(std::move(needle)) {}

    std::size_t From(std::size_t start) {
        if (!searched_ || (found_ != npos && found_ < start)) {
            found_ = FindText(text_, needle_, start);
            searched_ = true;
        }
        return found_;
    }

private:
    std::string_view text_;
    std::string needle_;
    std::size_t found_ = npos;
    bool searched_ = false;
};

// Where the values of one tag of a pair lie: its exact opening tag, and its end, which is
// its closing tag or, when the remaining text has none, the first ">" after the opening tag.
class TagSearch {
public:
    TagSearch(std::string_view text, std::string_view name)
        : text_(text), nameLength_(name.size()), opening_(text, OpeningTag(name)),
          closing_(text, ClosingTag(name)), bracket_(text, ">") {}

    // Finds the tag in the text from `start` on; false when either end is missing.
    bool Find(std::size_t start) {
        open_ = opening_.From(start);
        if (open_ == npos) {
            return false;
        }
        end_ = closing_.From(start);
        if (end_ == npos) {
            end_ = bracket_.From(ValueStart());
        }
        return end_ != npos;
    }

    std::size_t End() const { return end_; }

    std::string_view Value() const {
        const std::size_t start = ValueStart();
        return end_ > start ? text_.substr(start, end_ - start) : std::string_view();
    }

private:
    std::size_t ValueStart() const { return open_ + nameLength_ + 2; }

    std::string_view text_;
    std::size_t nameLength_;
    ForwardSearch opening_;
    ForwardSearch closing_;
    ForwardSearch bracket_;
    std::size_t open_ = npos;
    std::size_t end_ = npos;
};

// The text in which a tag is looked for: the whole document, or what stands between the first
// "<" + parent and the first "</" + parent + ">"; nothing when the parent is missing.
std::optional<std::string_view> TagScope(std::string_view document, std::string_view parent) {
    if (parent.empty()) {
        return document;
    }
    const std::size_t p = FindText(document, OpeningPrefix(parent));
    if (p == npos) {
        return std::nullopt;
    }
    // The scope keeps the one character after the parent's name.
    const std::size_t start = p + 1 + parent.size();
    const std::size_t q = FindText(document, ClosingTag(parent));
    return q != npos && q > start ? document.substr(start, q - start) : std::string_view();
}

// Where "<" + tag first stands in the tag's scope.
std::optional<std::pair<std::string_view, std::size_t>>
FindTag(std::string_view document, std::string_view parent, std::string_view tag) {
    const auto scope = TagScope(document, parent);
    const std::size_t t = scope ? FindText(*scope, OpeningPrefix(tag)) : npos;
    if (t == npos) {
        return std::nullopt;
    }
    return std::make_pair(*scope, t);
}

} // namespace

std::string GetTagValue(std::string_view document, std::string_view parent, std::string_view tag,
                        std::string_view attribute, char quote) {
    return ReadTagValue(document, parent, tag, attribute, quote).text;
}

TagValue ReadTagValue(std::string_view document, std::string_view parent, std::string_view tag,
                      std::string_view attribute, char quote) {
    const auto found = FindTag(document, parent, tag);
    if (!found) {
        return {};
    }
    const auto [scope, t] = *found;
    // Drops "<" + tag and the one character after the name (">" or a blank).
    const std::string_view rest = DropHead(scope, t + tag.size() + 2);
    std::size_t c = FindText(rest, ClosingTag(tag));
    if (c == npos) {
        c = rest.find('>');
    }
    const std::string_view element = c == npos ? std::string_view() : rest.substr(0, c);
    if (attribute.empty()) {
        return {std::string(element), true};
    }

    const char assignment[] = {'=', quote};
    const std::string marker = Marker("", attribute, {assignment, sizeof assignment});
    const std::size_t a = FindText(element, marker);
    if (a == npos) {
        return {std::string(element), false};
    }
    const std::string_view value = element.substr(a + marker.size());
    const std::size_t e = value.find(quote);
    return {e == npos ? std::string() : std::string(value.substr(0, e)), true};
}

void ForEachTagPair(std::string_view document, std::string_view first, std::string_view second,
                    const std::function<void(std::string_view, std::string_view)>& visit) {
    TagSearch firstTag(document, first);
    TagSearch secondTag(document, second);
    // The text before `offset` has been consumed; every search looks at the rest only.
    std::size_t offset = 0;
    while (firstTag.Find(offset) && secondTag.Find(offset)) {
        visit(firstTag.Value(), secondTag.Value());
        // Consumes through the later end and one character more.
        offset = std::max(firstTag.End(), secondTag.End()) + 2;
    }
}

std::string GetTagPairs(std::string_view document, std::string_view first,
                        std::string_view second) {
    std::string result;
    ForEachTagPair(document, first, second,
                   [&result](std::string_view firstValue, std::string_view secondValue) {
                       result += firstValue;
                       result += '@';
                       result += secondValue;
                       result += '\n';
                   });
    return result;
}
