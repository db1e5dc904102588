/*
 * Changes one picture's saved positions as text at known offsets, so a save need not serialize the
 * whole record. Load fills entries_ and has Layout write their JSON into text_, with spans_[i]
 * locating the text of entries_[i]. Remove and Append change both lists and text_ together and
 * note the touched bytes in pending_. Save then passes on those bytes, or the whole text; until it
 * is called, changes exist only in memory.
 */
#include "Storage/ProgressCache.h"

#include "engine/prefs/Preferences.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using engine::Preferences;

namespace {

std::string EntryText(const JigsawProgress& piece) {
    return nlohmann::ordered_json(piece).dump();
}

// The serializer's text of an empty record, cut where the entries go: `{"progress":[`
// and `]}`.
struct Envelope {
    std::string head, tail;
};

const Envelope& RecordEnvelope() {
    static const Envelope envelope = [] {
        const std::string empty = nlohmann::ordered_json(JigsawProgresses{}).dump();
        // In `{"progress":[]}` the match is at 12, so the split at 13 leaves `[` in the head and
        // `]}` in the tail.
        const std::size_t split = empty.find("[]") + 1;
        return Envelope{empty.substr(0, split), empty.substr(split)};
    }();
    return envelope;
}

} // namespace

bool ProgressCache::Holds(const std::string& key) const {
    return loaded_ && key == key_ && Preferences::Version(key) == version_;
}

void ProgressCache::Load(const std::string& key, std::uint64_t version, const JigsawProgresses& list) {
    key_ = key;
    version_ = version;
    loaded_ = true;
    entries_ = list.progress;
    std::vector<std::string> owned;
    owned.reserve(entries_.size());
    for (const JigsawProgress& piece : entries_)
        owned.push_back(EntryText(piece));
    // Layout copies the views before owned goes away, and clears stored_, which makes the next
    // Save a full write.
    Layout(std::vector<std::string_view>(owned.begin(), owned.end()));
}

void ProgressCache::Forget() {
    loaded_ = false;
    key_.clear();
    entries_.clear();
    spans_.clear();
    text_.clear();
    pending_.clear();
}

void ProgressCache::Layout(const std::vector<std::string_view>& texts) {
    const Envelope& envelope = RecordEnvelope();
    // One byte per text covers the commas. A packed length of 6000 gets the 4096 minimum as
    // reserve, 20000 gets 10000.
    std::size_t packed = envelope.head.size() + envelope.tail.size() + texts.size();
    for (const std::string_view text : texts)
        packed += text.size();
    std::string laid;
    laid.reserve(packed + std::max(MinReserve, packed / 2));
    laid += envelope.head;
    spans_.clear();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            laid += ',';
        spans_.push_back({laid.size(), texts[i].size()});
        laid += texts[i];
    }
    closeAt_ = laid.size();
    laid += envelope.tail;
    laid.append(std::max(MinReserve, packed / 2), ' ');
    text_ = std::move(laid);
    stored_ = false;
    pending_.clear();
}

// Overwrites without changing the length of text_, so the other spans and closeAt_ stay valid.
void ProgressCache::Blank(Span span) {
    std::fill_n(text_.begin() + static_cast<std::ptrdiff_t>(span.offset), span.length, ' ');
    pending_.push_back(span);
}

void ProgressCache::Remove(int id) {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [id](const JigsawProgress& p) { return p.id == id; });
    if (found == entries_.end())
        return;
    const auto i = static_cast<std::size_t>(found - entries_.begin());
    const Span own = spans_[i];
    // Blank the entry with one comma next to it, so the commas left still separate.
    if (i + 1 < spans_.size()) {
        // With entries at 13 and 24, each 10 long, removing the first blanks 11 bytes from 13.
        Blank({own.offset, spans_[i + 1].offset - own.offset});
    } else if (i > 0) {
        // In the same example, removing the second blanks 11 bytes from 23. closeAt_ does not move
        // back, so the gap stays until the next Layout.
        const std::size_t previousEnd = spans_[i - 1].offset + spans_[i - 1].length;
        Blank({previousEnd, own.offset + own.length - previousEnd});
    } else {
        Blank(own);
    }
    entries_.erase(found);
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(i));
}

void ProgressCache::Append(const JigsawProgress& piece) {
    const std::string text = EntryText(piece);
    const std::string& tail = RecordEnvelope().tail;
    const std::size_t comma = entries_.empty() ? 0 : 1;
    if (closeAt_ + comma + text.size() + tail.size() > text_.size()) {
        // Out of reserve: pack the entries kept so far, then append to the new layout.
        std::vector<std::string> kept;
        kept.reserve(spans_.size());
        for (const Span span : spans_)
            kept.push_back(text_.substr(span.offset, span.length));
        Layout(std::vector<std::string_view>(kept.begin(), kept.end()));
    }
    // With closeAt_ at 34 and a 20-byte entry, the comma lands at 34, the entry at 35 and the tail
    // at 55, the new closeAt_.
    const std::string bytes = (comma ? "," : "") + text + tail;
    text_.replace(closeAt_, bytes.size(), bytes);
    pending_.push_back({closeAt_, bytes.size()});
    spans_.push_back({closeAt_ + comma, text.size()});
    entries_.push_back(piece);
    closeAt_ += comma + text.size();
}

bool ProgressCache::Save() {
    if (!loaded_)
        return false;
    bool saved = false;
    if (stored_) {
        // The bytes are taken from text_ now, so overlapping spans, as two appends in a row leave,
        // carry the final content.
        std::vector<Preferences::TextEdit> edits;
        edits.reserve(pending_.size());
        for (const Span span : pending_)
            edits.push_back({span.offset, std::string_view(text_).substr(span.offset, span.length)});
        // Committed by the store's writer, off the caller's path; refused (and the whole
        // text written) when the key changed since the last save, a failed edit included.
        saved = Preferences::EditStringSoon(key_, version_, edits);
    }
    if (!saved)
        saved = Preferences::SetString(key_, text_);
    pending_.clear();
    if (!saved) {
        // With loaded_ cleared, Holds is false until the next Load.
        Forget();
        return false;
    }
    stored_ = true;
    version_ = Preferences::Version(key_);
    return true;
}
