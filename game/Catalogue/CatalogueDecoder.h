#pragma once
// Turns the body of a catalogue reply into records. Both replies share one envelope
// (`ServerModel`): its `data` is five meaningless characters followed by the Base64 of
// UTF-8 JSON text, an array of banners or of groups. The array is read as the value
// of a one-key object, {"banner": ...} or {"group": ...}: element by element when it is
// an array, as one document when a fault has to be named.
//
// Decoding never throws and never trusts the body: any fault gives no value and an
// error text for the debug log.

#include "Shared/ServerRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The payload read element by element into `list` of the record; the whole document
    // is read only to name a fault.
    template <class Record, class Element>
    static std::optional<Record> DecodeList(std::string_view body, const char* key,
                                            std::vector<Element> Record::*list, std::string& error);
};
