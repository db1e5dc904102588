#include "Catalogue/CatalogueDecoder.h"

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace {

// The characters in front of the Base64 text that carry no meaning for the client.
constexpr std::size_t ignoredCharacters = 5;

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

// Reads a payload that is a JSON array one element at a time: each element is built as
// a small document, read into its record by the same reader the whole document would
// use (its records left out logged in the same order), and let go, so a large
// catalogue never stands in memory as one document. Anything else (not JSON, not an
// array) is left to the reading of the whole document, which names the fault; the
// records left out before the fault have been logged by then.
template <class Element> class ElementReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit ElementReader(const char* name) : name_(name) {}

    bool null() override { return Value(nullptr); }
    bool boolean(bool value) override { return Value(value); }
    bool number_integer(number_integer_t value) override { return Value(value); }
    bool number_unsigned(number_unsigned_t value) override { return Value(value); }
    bool number_float(number_float_t value, const string_t&) override { return Value(value); }
    bool string(string_t& value) override { return Value(std::move(value)); }
    bool binary(binary_t& value) override { return Value(nlohmann::json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(nlohmann::json::object()); }
    bool key(string_t& value) override {
        key_ = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        if (!opened_) {
            opened_ = true;
            return true;
        }
        return Open(nlohmann::json::array());
    }
    bool end_array() override {
        if (path_.empty()) {
            closed_ = true;
            return true;
        }
        return Close();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    // True when the whole text was one array and every element was read.
    bool Whole() const { return opened_ && closed_; }
    std::vector<Element> Take() {
        records_.shrink_to_fit();
        return std::move(records_);
    }

private:
    // Where a value goes: the element itself, or into the innermost open container.
    nlohmann::json& Slot() {
        if (path_.empty())
            return element_;
        nlohmann::json& parent = *path_.back();
        if (parent.is_object())
            return parent[key_];
        parent.push_back(nullptr);
        return parent.back();
    }
    template <class T> bool Value(T&& value) {
        if (!opened_ || closed_)
            return false; // not an array: the whole document's reading says what it is
        Slot() = std::forward<T>(value);
        if (path_.empty())
            Finish();
        return true;
    }
    bool Open(nlohmann::json container) {
        if (!opened_ || closed_)
            return false;
        nlohmann::json& slot = Slot();
        slot = std::move(container);
        path_.push_back(&slot);
        return true;
    }
    bool Close() {
        path_.pop_back();
        if (path_.empty())
            Finish();
        return true;
    }
    void Finish() {
        Element record;
        std::string inner;
        if (ReadRecord(element_, record, inner))
            records_.push_back(std::move(record));
        else
            engine::Log::Warning(std::string("catalogue: record left out: ") + name_ + "[" +
                                 std::to_string(index_) + "]" + (inner.starts_with(' ') ? "" : ".") + inner);
        ++index_;
        element_ = nullptr;
    }

    const char* name_;
    bool opened_ = false, closed_ = false;
    nlohmann::json element_;
    std::vector<nlohmann::json*> path_; // the open containers of the element, outermost first
    string_t key_;
    std::size_t index_ = 0;
    std::vector<Element> records_;
};

} // namespace

std::optional<std::string> CatalogueDecoder::DecodePayload(std::string_view body, std::string& error) {
    try {
        const auto envelope = ParseJson(body);
        if (!envelope) {
            error = "reply is not JSON";
            return std::nullopt;
        }
        ServerModel model;
        if (std::string detail; !ReadRecord(*envelope, model, detail)) {
            error = "reply" + (detail.starts_with(' ') ? detail : "." + detail);
            return std::nullopt;
        }
        // Parsed JSON text is valid UTF-8, so the characters can be counted as such.
        const auto start = engine::Utf8::SkipCharacters(model.data, ignoredCharacters);
        if (!start) {
            error = "reply data is shorter than " + std::to_string(ignoredCharacters) + " characters";
            return std::nullopt;
        }
        auto text = engine::Base64::Decode(std::string_view(model.data).substr(*start));
        if (!text) {
            error = "reply data is not valid Base64";
            return std::nullopt;
        }
        if (!engine::Utf8::IsValid(*text)) {
            error = "reply data is not UTF-8 text";
            return std::nullopt;
        }
        return text;
    } catch (const std::exception& e) {
        error = std::string("reply could not be decoded: ") + e.what();
        return std::nullopt;
    }
}

template <class Record>
std::optional<Record> CatalogueDecoder::Decode(std::string_view body, const char* key, std::string& error) {
    try {
        // Each text is let go as soon as the next form exists: a large catalogue
        // would otherwise hold several copies of itself at once.
        std::optional<nlohmann::json> json;
        {
            std::string wrapped;
            {
                const auto text = DecodePayload(body, error);
                if (!text)
                    return std::nullopt;
                wrapped.reserve(text->size() + 16);
                wrapped.append("{\"").append(key).append("\":").append(*text).append("}");
            }
            json = ParseJson(wrapped);
        }
        if (!json) {
            error = "payload is not valid JSON";
            return std::nullopt;
        }
        Record record;
        if (std::string detail; !ReadRecord(*json, record, detail)) {
            error = "payload: " + detail;
            return std::nullopt;
        }
        return record;
    } catch (const std::exception& e) {
        error = std::string("payload could not be decoded: ") + e.what();
        return std::nullopt;
    }
}

template <class Record, class Element>
std::optional<Record> CatalogueDecoder::DecodeList(std::string_view body, const char* key,
                                                   std::vector<Element> Record::*list, std::string& error) {
    try {
        const auto text = DecodePayload(body, error);
        if (!text)
            return std::nullopt;
        ElementReader<Element> reader(key);
        if (nlohmann::json::sax_parse(*text, &reader) && reader.Whole()) {
            Record record;
            record.*list = reader.Take();
            return record;
        }
    } catch (const std::exception&) {
        // Left to the whole document's reading below, which names the fault.
    }
    return Decode<Record>(body, key, error);
}

std::optional<TopBanners> CatalogueDecoder::DecodeBanners(std::string_view body, std::string& error) {
    return DecodeList(body, "banner", &TopBanners::banner, error);
}

std::optional<JigsawModel> CatalogueDecoder::DecodeGroups(std::string_view body, std::string& error) {
    return DecodeList(body, "group", &JigsawModel::group, error);
}
