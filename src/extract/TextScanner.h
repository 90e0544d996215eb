// A cursor over a text for the hand-written number and time grammars.
#pragma once

#include <cstddef>
#include <string_view>

// A small cursor over a text for hand-written grammars (numbers, times).
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    bool Skip(char c) {
        if (!AtEnd() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void SkipBlanks() {
        while (Skip(' ')) {
        }
    }

    // Consumes a leading "+" or "-"; true for "-".
    bool SkipSign() { return !Skip('+') && Skip('-'); }

    // Consumes a run of decimal digits and returns it.
    std::string_view Digits() {
        const std::size_t start = pos_;
        while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }

    std::string_view Rest() const { return text_.substr(pos_); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};
