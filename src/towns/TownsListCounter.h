// Counting the towns of a list while it downloads, block by block.
#pragma once

#include "towns/TownsList.h"

#include <cstddef>
#include <string>
#include <string_view>

// Counts the towns of a towns list as its text arrives, reading each byte once: what has been
// counted is never read again. The count is that of the list's items (quoted items, name
// tags, elements of the JSON list); it serves a progress display, so items that ReadTownsList
// would skip are counted all the same.
class TownsListCounter {
public:
    explicit TownsListCounter(const TownsListForm& form);

    // Reads the next part of the list.
    void Feed(std::string_view block);
    // Items counted so far.
    std::size_t Count() const { return count_; }
    // Bytes read so far.
    std::size_t Fed() const { return fed_; }

private:
    // JSON form: the list's depth before the list has been found and after it has ended.
    static constexpr int kListUnseen = -2;
    static constexpr int kListEnded = -1;

    void FeedText(std::string_view block);
    void FeedXml(std::string_view block);
    void FeedJson(std::string_view block);
    void JsonStructure(char c);

    int32_t form_;
    std::size_t count_ = 0;
    std::size_t fed_ = 0;
    // Text form and JSON strings: inside a quoted stretch, and its length so far.
    bool inQuote_ = false;
    std::size_t quoted_ = 0;
    // XML form: the opening name tag, and the end of the text read so far that may begin it.
    std::string nameTag_;
    std::string tail_;
    // JSON form: the member that holds the list (the last step of its path; empty for the
    // whole document), nesting depth, the list's depth once found, the string being read and the
    // last one, whether it was a member's name, whether an escape is pending, and whether the next
    // value begins a new element.
    std::string listKey_;
    int depth_ = 0;
    int listDepth_ = kListUnseen;
    std::string string_;
    std::string lastString_;
    bool keyed_ = false;
    bool escape_ = false;
    bool elementDue_ = false;
};
