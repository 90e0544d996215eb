// Counting a towns list while it arrives: a small state machine per form.
#include "towns/TownsListCounter.h"

#include <algorithm>

namespace {

constexpr int32_t kTextForm = 0;
constexpr int32_t kXmlForm = 1;
constexpr int32_t kJsonForm = 2;

bool IsJsonBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

TownsListCounter::TownsListCounter(const TownsListForm& form)
    : form_(form.form), nameTag_("<" + form.nameTag + ">"),
      listKey_(form.listTag.substr(form.listTag.rfind('.') + 1)) {}

void TownsListCounter::Feed(std::string_view block) {
    fed_ += block.size();
    if (form_ == kTextForm) {
        FeedText(block);
    } else if (form_ == kXmlForm) {
        FeedXml(block);
    } else if (form_ == kJsonForm) {
        FeedJson(block);
    }
}

void TownsListCounter::FeedText(std::string_view block) {
    for (char c : block) {
        if (c != '"') {
            quoted_ += inQuote_ ? 1 : 0;
            continue;
        }
        if (inQuote_ && quoted_ > 0) {
            ++count_;
        }
        inQuote_ = !inQuote_;
        quoted_ = 0;
    }
}

// The name tag may be split between two blocks: the end of the previous one that could start
// it is read again with the new block.
void TownsListCounter::FeedXml(std::string_view block) {
    tail_ += block;
    for (std::size_t at = tail_.find(nameTag_); at != std::string::npos;
         at = tail_.find(nameTag_, at + nameTag_.size())) {
        ++count_;
    }
    const std::size_t keep = std::min(tail_.size(), nameTag_.size() - 1);
    tail_.erase(0, tail_.size() - keep);
}

void TownsListCounter::FeedJson(std::string_view block) {
    // Member names longer than the list's own name need not be kept whole.
    const std::size_t keepChars = listKey_.size() + 1;
    for (char c : block) {
        if (inQuote_) {
            if (escape_) {
                escape_ = false;
            } else if (c == '\\') {
                escape_ = true;
            } else if (c == '"') {
                inQuote_ = false;
                lastString_.swap(string_);
            } else if (string_.size() < keepChars) {
                string_ += c;
            }
            continue;
        }
        if (!IsJsonBlank(c)) {
            JsonStructure(c);
        }
    }
}

void TownsListCounter::JsonStructure(char c) {
    if (elementDue_ && depth_ == listDepth_ && c != ']' && c != '}' && c != ',') {
        ++count_;
        elementDue_ = false;
    }
    switch (c) {
    case '"':
        inQuote_ = true;
        string_.clear();
        break;
    case ':':
        keyed_ = true;
        break;
    case '{':
    case '[':
        ++depth_;
        if (listDepth_ == kListUnseen &&
            (listKey_.empty() || (keyed_ && lastString_ == listKey_))) {
            listDepth_ = depth_;
            elementDue_ = true;
        }
        keyed_ = false;
        break;
    case '}':
    case ']':
        if (depth_ == listDepth_) {
            listDepth_ = kListEnded;
        }
        --depth_;
        keyed_ = false;
        break;
    case ',':
        elementDue_ = depth_ == listDepth_;
        keyed_ = false;
        break;
    default:
        break;
    }
}
