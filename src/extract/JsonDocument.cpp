// JSON documents: nlohmann's event parser fills a flat list of values in document order.
#include "extract/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>

// Receives the parser's events and appends one entry per value. Numbers keep the text the
// document wrote them in; returning false stops the parser.
class JsonDocumentReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonDocumentReader(std::vector<JsonDocument::Entry>& values, std::string& chars,
                       std::size_t maxValues)
        : values_(values), chars_(chars), maxValues_(maxValues) {}

    bool null() override {
        const bool more = Add({}, Kind::Scalar);
        values_.back().null = true;
        return more;
    }
    bool boolean(bool value) override { return Add(value ? "true" : "false", Kind::Scalar); }
    bool number_integer(number_integer_t value) override { return AddInteger(value); }
    bool number_unsigned(number_unsigned_t value) override { return AddInteger(value); }
    bool number_float(number_float_t, const string_t& written) override {
        return Add(written, Kind::Number);
    }
    bool string(string_t& value) override { return Add(value, Kind::Scalar); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Add({}, Kind::Object); }
    bool key(string_t& name) override {
        keyStart_ = Append(name);
        keySize_ = static_cast<uint32_t>(name.size());
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Add({}, Kind::Array); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool AllClosed() const { return open_.empty(); }
    bool TooLarge() const { return tooLarge_; }

    // Containers still open after a fault end with the last value read.
    void EndOpenContainers() {
        for (const OpenContainer& open : open_) {
            values_[open.value].end = static_cast<uint32_t>(values_.size());
        }
        open_.clear();
    }

private:
    enum class Kind { Scalar, Number, Object, Array };

    struct OpenContainer {
        std::size_t value;
        bool array;
        uint32_t values; // values read so far directly inside it
    };

    static bool IsContainer(Kind kind) { return kind == Kind::Object || kind == Kind::Array; }

    uint32_t Append(std::string_view text) {
        const auto start = static_cast<uint32_t>(chars_.size());
        chars_.append(text);
        return start;
    }

    template <typename Integer> bool AddInteger(Integer value) {
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        return Add(std::string_view(digits, written.ptr - digits), Kind::Number);
    }

    bool Add(std::string_view text, Kind kind) {
        if (values_.size() >= maxValues_) {
            tooLarge_ = true;
            return false;
        }
        JsonDocument::Entry entry;
        if (!open_.empty()) {
            OpenContainer& parent = open_.back();
            values_[parent.value].nested = values_[parent.value].nested || IsContainer(kind);
            entry.index = parent.values++;
            entry.inArray = parent.array;
            if (!parent.array) {
                entry.nameStart = keyStart_;
                entry.nameSize = keySize_;
            }
        }
        entry.textStart = Append(text);
        entry.textSize = static_cast<uint32_t>(text.size());
        entry.container = IsContainer(kind);
        entry.array = kind == Kind::Array;
        entry.number = kind == Kind::Number;
        entry.closed = !entry.container;
        entry.end = static_cast<uint32_t>(values_.size() + 1);
        values_.push_back(entry);
        if (IsContainer(kind)) {
            open_.push_back({values_.size() - 1, kind == Kind::Array, 0});
        }
        return open_.size() <= kMaxJsonDepth;
    }

    bool Close() {
        JsonDocument::Entry& entry = values_[open_.back().value];
        entry.end = static_cast<uint32_t>(values_.size());
        entry.closed = true;
        open_.pop_back();
        return true;
    }

    std::vector<JsonDocument::Entry>& values_;
    std::string& chars_;
    std::size_t maxValues_;
    bool tooLarge_{false};
    std::vector<OpenContainer> open_;
    uint32_t keyStart_{0};
    uint32_t keySize_{0};
};

JsonDocument::JsonDocument(std::string_view text, std::size_t maxValues) {
    // Offsets are 32-bit; no answer the download keeps comes near that size.
    if (text.size() >= std::numeric_limits<uint32_t>::max() / 2) {
        return;
    }
    // Names and texts together are never longer than the document that holds them; a value
    // takes some 16 bytes of a typical answer or towns list.
    chars_.reserve(text.size());
    values_.reserve(std::min(text.size() / 16 + 1, maxValues));
    JsonDocumentReader reader(values_, chars_, maxValues);
    try {
        complete_ =
            nlohmann::json::sax_parse(text.begin(), text.end(), &reader) && reader.AllClosed();
    } catch (const std::exception&) {
        // Only running out of memory gets here; what was read so far stays usable.
        complete_ = false;
    }
    reader.EndOpenContainers();
    tooLarge_ = reader.TooLarge();
}

namespace {

constexpr uint32_t kNotAnIndex = static_cast<uint32_t>(-1);

// The array index a step names: plain decimal ("0", "12"; not "012"), else kNotAnIndex.
uint32_t StepIndex(std::string_view step) {
    uint32_t index = 0;
    const auto read = std::from_chars(step.data(), step.data() + step.size(), index);
    const bool plain = read.ec == std::errc() && read.ptr == step.data() + step.size() &&
                       !step.empty() && (step[0] != '0' || step.size() == 1);
    return plain ? index : kNotAnIndex;
}

} // namespace

bool JsonDocument::Named(Value value, std::string_view step, uint32_t index) const {
    const Entry& entry = values_[value];
    if (entry.inArray) {
        return index != kNotAnIndex && index == entry.index;
    }
    return std::string_view(chars_).substr(entry.nameStart, entry.nameSize) == step;
}

JsonDocument::Value JsonDocument::Member(Value container, std::string_view step) const {
    if (container == kNoValue || !values_[container].container) {
        return kNoValue;
    }
    const uint32_t index = StepIndex(step);
    for (Value v = container + 1; v < values_[container].end; v = values_[v].end) {
        if (Named(v, step, index)) {
            return v;
        }
    }
    return kNoValue;
}

JsonDocument::Value JsonDocument::Resolve(Value from, std::string_view path) const {
    return path.empty() ? from : FollowSteps(from, path);
}

JsonDocument::Value JsonDocument::FollowSteps(Value from, std::string_view steps) const {
    Value current = from;
    while (current != kNoValue) {
        const std::size_t dot = steps.find('.');
        current = Member(current, steps.substr(0, dot));
        if (dot == std::string_view::npos) {
            break;
        }
        steps.remove_prefix(dot + 1);
    }
    return current;
}

JsonDocument::Value JsonDocument::Find(Value scope, std::string_view path) const {
    if (scope == kNoValue || path.empty()) {
        return scope;
    }
    const std::size_t dot = path.find('.');
    const std::string_view first = path.substr(0, dot);
    // Worked out once: the scan may pass millions of array elements.
    const uint32_t firstIndex = StepIndex(first);
    for (Value v = scope + 1; v < values_[scope].end; ++v) {
        if (Named(v, first, firstIndex)) {
            const Value found =
                dot == std::string_view::npos ? v : FollowSteps(v, path.substr(dot + 1));
            if (found != kNoValue) {
                return found;
            }
        }
        // The elements of an array of plain values answer to indexes only: a name skips them
        // all at once, however long the array.
        const Entry& entry = values_[v];
        if (entry.array && !entry.nested && firstIndex == kNotAnIndex) {
            v = entry.end - 1;
        }
    }
    return kNoValue;
}

std::vector<JsonDocument::Value> JsonDocument::Children(Value container) const {
    std::vector<Value> children;
    if (container != kNoValue && values_[container].container) {
        for (Value v = container + 1; v < values_[container].end; v = values_[v].end) {
            children.push_back(v);
        }
    }
    return children;
}
