#pragma once
// The saved positions of the picture being played, kept parsed in memory together with
// the exact text the store holds for them, so that saving one piece costs the same with
// 10 pieces saved as with 1200.
//
// The stored text stays the JSON document of the record, laid out so that it can be
// changed in place: a removed entry is overwritten with spaces (its comma with it), a
// new entry is written over the closing "]}" and the spaces reserved after it. Only a
// few bytes change per save, and the store writes only the pages they touch. When the
// reserve runs out the document is laid out again without gaps (one full write).
//
// The cache trusts itself only while the store's version stamp of its key is the one it
// saw when it loaded or saved, so any other write or delete of that key (or of all
// keys) sends the next save back to the stored text.

#include "Shared/PlayerRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ProgressCache {
public:
    // True when the cache holds `key` exactly as the store has it now.
    bool Holds(const std::string& key) const;
    // Takes `list` as the content of `key`; `version` is the key's stamp read before
    // the stored text was read. The next Save writes the whole text.
    void Load(const std::string& key, std::uint64_t version, const JigsawProgresses& list);
    void Forget();

    const std::vector<JigsawProgress>& Entries() const { return entries_; }
    // Removes the first entry with this piece id, if any.
    void Remove(int id);
    void Append(const JigsawProgress& piece);
    // Brings the store up to date with the changes since the last Save: the few changed
    // bytes are handed to the store's writer thread (at most one such save in flight), a
    // whole text is written at once. Forgets everything when the store refuses them.
    bool Save();

    // Bytes kept free after the closing "]}" at least, so that new entries can be
    // written in place; the reserve is half the record's packed length when larger.
    static constexpr std::size_t MinReserve = 4096;

private:
    struct Span {
        std::size_t offset = 0, length = 0;
    };

    void Layout(const std::vector<std::string_view>& texts);
    void Blank(Span span);

    std::string key_;
    std::uint64_t version_ = 0;
    bool loaded_ = false;
    std::vector<JigsawProgress> entries_;
    std::vector<Span> spans_; // where each entry's JSON text lies in text_
    std::string text_;        // the document as it is meant to be stored
    std::size_t closeAt_ = 0; // where the closing "]}" starts
    bool stored_ = false;     // the store holds text_ apart from the pending edits
    std::vector<Span> pending_;
};
