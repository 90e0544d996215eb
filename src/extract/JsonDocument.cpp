// JSON documents: nlohmann's event parser fills a flat list of values in document order.
#include "extract/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

// Receives the parser's events and appends one entry per value. Numbers keep the text the
// document wrote them in; returning false stops the parser.
class JsonDocumentReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit JsonDocumentReader(std::vector<JsonDocument::Entry>& values) : values_(values) {}

    bool null() override { return Add({}, Kind::Scalar); }
    bool boolean(bool value) override { return Add(value ? "true" : "false", Kind::Scalar); }
    bool number_integer(number_integer_t value) override {
        return Add(std::to_string(value), Kind::Scalar);
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Add(std::to_string(value), Kind::Scalar);
    }
    bool number_float(number_float_t, const string_t& written) override {
        return Add(written, Kind::Scalar);
    }
    bool string(string_t& value) override { return Add(std::move(value), Kind::Scalar); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Add({}, Kind::Object); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Add({}, Kind::Array); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool AllClosed() const { return open_.empty(); }

    // Containers still open after a fault end with the last value read.
    void EndOpenContainers() {
        for (const OpenContainer& open : open_) {
            values_[open.value].end = values_.size();
        }
        open_.clear();
    }

private:
    enum class Kind { Scalar, Object, Array };

    struct OpenContainer {
        std::size_t value;
        bool array;
        std::size_t elements; // arrays: elements read so far
    };

    bool Add(std::string text, Kind kind) {
        JsonDocument::Entry entry;
        if (!open_.empty()) {
            OpenContainer& parent = open_.back();
            entry.name = parent.array ? std::to_string(parent.elements++) : std::move(key_);
        }
        entry.text = std::move(text);
        entry.container = kind != Kind::Scalar;
        entry.closed = !entry.container;
        entry.end = values_.size() + 1;
        values_.push_back(std::move(entry));
        if (kind != Kind::Scalar) {
            open_.push_back({values_.size() - 1, kind == Kind::Array, 0});
        }
        return open_.size() <= kMaxJsonDepth;
    }

    bool Close() {
        JsonDocument::Entry& entry = values_[open_.back().value];
        entry.end = values_.size();
        entry.closed = true;
        open_.pop_back();
        return true;
    }

    std::vector<JsonDocument::Entry>& values_;
    std::vector<OpenContainer> open_;
    std::string key_;
};

JsonDocument::JsonDocument(std::string_view text) {
    JsonDocumentReader reader(values_);
    try {
        complete_ =
            nlohmann::json::sax_parse(text.begin(), text.end(), &reader) && reader.AllClosed();
    } catch (const std::exception&) {
        // Only running out of memory gets here; what was read so far stays usable.
        complete_ = false;
    }
    reader.EndOpenContainers();
}

JsonDocument::Value JsonDocument::Member(Value container, std::string_view step) const {
    if (container == kNoValue || !values_[container].container) {
        return kNoValue;
    }
    for (Value v = container + 1; v < values_[container].end; v = values_[v].end) {
        if (values_[v].name == step) {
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
    for (Value v = scope + 1; v < values_[scope].end; ++v) {
        if (values_[v].name != first) {
            continue;
        }
        const Value found =
            dot == std::string_view::npos ? v : FollowSteps(v, path.substr(dot + 1));
        if (found != kNoValue) {
            return found;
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
