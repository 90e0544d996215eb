// A JSON answer read into a flat list of its values in document order, and look-ups of values
// by member name, dotted path and array index. Nothing here recurses, so a deeply nested
// document cannot exhaust the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Containers nested deeper than this make the document unreadable.
inline constexpr std::size_t kMaxJsonDepth = 256;

class JsonDocument {
public:
    // Index of a value in the document; the first value read is the root.
    using Value = std::size_t;
    static constexpr Value kNoValue = static_cast<Value>(-1);

    // Reads the text; never throws. A malformed or too deeply nested text gives a document
    // that is not Complete(): the values read before the fault are kept, and the containers
    // that were still open are marked as such. Reading also stops, as at a fault, once
    // `maxValues` values have been read (TooLarge()).
    explicit JsonDocument(std::string_view text, std::size_t maxValues = kNoValue);

    // The whole text was one well-formed JSON value.
    bool Complete() const { return complete_; }
    // Reading stopped because the text holds more than `maxValues` values.
    bool TooLarge() const { return tooLarge_; }
    // The root value, kNoValue when not even its start could be read.
    Value Root() const { return values_.empty() ? kNoValue : 0; }

    // The value that `path` leads to from `from`, stepping only through direct members: each
    // "."-separated step names a member of an object, or, in decimal, an element of an
    // array. An empty path leads to `from` itself. kNoValue when a step has no match.
    Value Resolve(Value from, std::string_view path) const;

    // The first value below `scope` (depth-first, in document order) whose name is the
    // path's first step and from which the rest of the path resolves; the value the path
    // leads to. An empty path gives `scope` itself.
    Value Find(Value scope, std::string_view path) const;

    // The direct members of an object or the elements of an array, in document order.
    std::vector<Value> Children(Value container) const;

    // A number as the text wrote it, a string's contents, "true" or "false"; empty for
    // null, objects and arrays.
    std::string_view Text(Value value) const {
        return std::string_view(chars_).substr(values_[value].textStart, values_[value].textSize);
    }

    // The value's end was read (always so for numbers, strings and literals).
    bool Closed(Value value) const { return values_[value].closed; }

    // The value is the literal null.
    bool Null(Value value) const { return values_[value].null; }

    // The value is a number (not a string that reads as one).
    bool Number(Value value) const { return values_[value].number; }

private:
    friend class JsonDocumentReader;

    // One value; its member name and text are stretches of chars_.
    struct Entry {
        uint32_t nameStart{0};
        uint32_t nameSize{0};
        uint32_t textStart{0};
        uint32_t textSize{0};
        uint32_t end{0};   // one past the last value inside this one
        uint32_t index{0}; // position among the values of its container
        bool inArray{false};
        bool container{false};
        bool closed{false};
        bool null{false};
        bool number{false};
        bool array{false};
        bool nested{false}; // a container that holds containers
    };

    // Whether `value` is the member named `step`, or the array element numbered `step`;
    // `index` is the step read as an array index (all ones when it is none), worked out once
    // for a whole scan.
    bool Named(Value value, std::string_view step, uint32_t index) const;
    // The direct member of `container` named `step`, kNoValue when there is none.
    Value Member(Value container, std::string_view step) const;
    // Follows the "."-separated steps (at least one, possibly empty) from `from`.
    Value FollowSteps(Value from, std::string_view steps) const;

    std::vector<Entry> values_;
    std::string chars_; // all names and texts, never longer than the document
    bool complete_{false};
    bool tooLarge_{false};
};
