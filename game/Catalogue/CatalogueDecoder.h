#pragma once
// Turns the body of a catalogue reply into records. Both replies share one envelope
// (`ServerModel`): its `data` is five meaningless characters followed by the Base64 of
// UTF-8 JSON text, an array of banners or of groups. The array is read as the value
// of a one-key object, {"banner": ...} or {"group": ...}.
//
// Decoding never throws and never trusts the body: any fault gives no value and an
// error text for the debug log.

#include "Shared/ServerRecords.h"

#include <optional>
#include <string>
#include <string_view>

class CatalogueDecoder {
public:
    static std::optional<TopBanners> DecodeBanners(std::string_view body, std::string& error);
    static std::optional<JigsawModel> DecodeGroups(std::string_view body, std::string& error);

    // The payload text of an envelope: `data` without its first five characters,
    // Base64-decoded and checked to be UTF-8.
    static std::optional<std::string> DecodePayload(std::string_view body, std::string& error);

private:
    template <class Record>
    static std::optional<Record> Decode(std::string_view body, const char* key, std::string& error);
};
