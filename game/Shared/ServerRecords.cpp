/*
 * Reads the catalogue server's parsed JSON into plain records without throwing for mistyped
 * fields. Each ReadRecord chains calls on a Fields object, which finds a key, hands its value to
 * the ReadValue overload or list reader for that type, and stops at the first failure. Lists go
 * through ReadRecords, which reads every item into a fresh record and logs and drops the ones that
 * fail. A fault therefore costs the innermost list item around it, while a top-level record
 * reports it to the caller.
 */
#include "Shared/ServerRecords.h"

#include "engine/core/Log.h"

#include <limits>
#include <nlohmann/json.hpp>

// Error texts name the path of the first wrong value, for example
// "group[3].material[0].price is not a number". A reader's own text starts with a
// space when it is about the value itself, otherwise with the name of a field.

namespace {

using nlohmann::json;

// Accepts only numbers stored as integers, so 3.0 is refused. The unsigned case must come first,
// because is_number_integer is also true for unsigned values and fetching a huge one as int64
// would change it. `out` is written only on success.
template <class Int> bool ReadInteger(const json& value, Int& out) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        // For a 32-bit Int, 2147483647 passes and 2147483648 is refused.
        if (n > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            return false;
        out = static_cast<Int>(n);
        return true;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max())
            return false;
        out = static_cast<Int>(n);
        return true;
    }
    return false;
}

// The overloads share one shape so that Fields can pick the reader from the type of the target
// field. Each text starts with a space because the key is put directly in front of it.
bool ReadValue(const json& value, int& out, std::string& error) {
    if (ReadInteger(value, out))
        return true;
    error = " is not a 32-bit integer";
    return false;
}

bool ReadValue(const json& value, std::int64_t& out, std::string& error) {
    if (ReadInteger(value, out))
        return true;
    error = " is not a 64-bit integer";
    return false;
}

bool ReadValue(const json& value, double& out, std::string& error) {
    if (!value.is_number()) {
        error = " is not a number";
        return false;
    }
    // Integers pass as well: a price of 5 reads as 5.0.
    out = value.get<double>();
    return true;
}

bool ReadValue(const json& value, bool& out, std::string& error) {
    // The numbers 0 and 1 are not taken for booleans.
    if (!value.is_boolean()) {
        error = " is not a boolean";
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ReadValue(const json& value, std::string& out, std::string& error) {
    if (!value.is_string()) {
        error = " is not a text";
        return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
}

// A list of records in which a record with a bad used field is left out, with a log
// line naming it, instead of making the whole list unreadable.
template <class Record, class ReadOne>
bool ReadRecords(const json& value, const char* name, std::vector<Record>& out, std::string& error,
                 ReadOne readOne) {
    // This is the sole failure of the list as a whole. When every item is bad the result is still
    // true, with an empty `out`.
    if (!value.is_array()) {
        error = " is not an array";
        return false;
    }
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string inner;
        Record record;
        // An inner text that starts with a space is about the item itself, giving "material[1] is
        // not an object"; otherwise a dot joins the field, giving "material[1].is_hot is not a
        // boolean".
        if (readOne(value[i], record, inner))
            out.push_back(std::move(record));
        else
            engine::Log::Warning(std::string("catalogue: record left out: ") + name + "[" +
                                 std::to_string(i) + "]" + (inner.starts_with(' ') ? "" : ".") + inner);
    }
    return true;
}

// Binds a list name and record type into a reader of the shape Fields expects. The name is
// captured as a bare pointer, so it must outlive the reader; the callers pass literals.
template <class Record> auto Records(const char* name) {
    return [name](const json& value, std::vector<Record>& out, std::string& error) {
        return ReadRecords(value, name, out, error, [](const json& item, Record& record, std::string& inner) {
            return ReadRecord(item, record, inner);
        });
    };
}

// Reads the fields of one JSON object. Reading stops at the first wrong field, so the
// error names that one.
class Fields {
public:
    // Both arguments are kept by reference and must outlive this object. For anything but an
    // object ok_ turns false at once, which makes all later calls in the chain do nothing, so no
    // lookup is made on a wrong type.
    Fields(const json& object, std::string& error) : object_(object), error_(error) {
        if (!object_.is_object()) {
            error_ = " is not an object";
            ok_ = false;
        }
    }

    // A missing or null field keeps the default of `out`.
    template <class T> Fields& Optional(const char* key, T& out) {
        return Optional(key, out, [](const json& value, T& into, std::string& detail) {
            return ReadValue(value, into, detail);
        });
    }

    // Takes the reader as an argument, for lists and other values that no ReadValue overload
    // covers. A failing reader must leave its text in detail_, from which Check builds the error.
    template <class T, class Read> Fields& Optional(const char* key, T& out, Read read) {
        if (ok_) {
            auto it = object_.find(key);
            if (it != object_.end() && !it->is_null())
                Check(key, read(*it, out, detail_));
        }
        return *this;
    }

    // A field the client never reads: kept when it has its type, else left at its
    // default, so a mistyped unread field costs nothing.
    template <class T> Fields& Lenient(const char* key, T& out) {
        if (ok_) {
            auto it = object_.find(key);
            std::string ignored;
            T value{};
            if (it != object_.end() && !it->is_null() && ReadValue(*it, value, ignored))
                out = std::move(value);
        }
        return *this;
    }

    // Unlike Optional, this does not skip null: the reader receives it and refuses it, so a null
    // list gives "group is not an array" and an absent one "group is missing".
    template <class T, class Read> Fields& Required(const char* key, T& out, Read read) {
        if (ok_) {
            auto it = object_.find(key);
            if (it == object_.end()) {
                detail_ = " is missing";
                Check(key, false);
            } else {
                Check(key, read(*it, out, detail_));
            }
        }
        return *this;
    }

    template <class T> Fields& Required(const char* key, T& out) {
        if (ok_) {
            auto it = object_.find(key);
            if (it == object_.end()) {
                detail_ = " is missing";
                Check(key, false);
            } else {
                Check(key, ReadValue(*it, out, detail_));
            }
        }
        return *this;
    }

    bool Ok() const { return ok_; }

private:
    // Joins key and detail into a text such as "name is not a text". ok_ is never set back to
    // true, so the first error stays in place.
    void Check(const char* key, bool read) {
        if (!read) {
            ok_ = false;
            error_ = key + detail_;
        }
    }

    const json& object_;
    std::string& error_;
    std::string detail_;
    bool ok_ = true;
};

// Holds the fields common to a picture, a set and a set's member. Returning `fields` lets the
// caller add `suit` to the same chain. Moving a field between Optional and Lenient decides whether
// a mistyped value costs the record.
Fields& ReadMaterialFields(Fields& fields, JigsawMaterial& out) {
    return fields.Lenient("id", out.id)
        .Optional("uniqid", out.uniqid)
        .Optional("name", out.name)
        .Optional("icon", out.icon)
        .Optional("image2", out.image2)
        .Lenient("image3", out.image3)
        .Optional("is_suit", out.is_suit)
        .Lenient("count", out.count)
        .Lenient("sid", out.sid)
        .Optional("is_hot", out.is_hot)
        .Optional("is_new", out.is_new)
        .Lenient("price", out.price)
        .Optional("is_pay", out.is_pay)
        .Optional("number", out.number)
        .Lenient("statue", out.statue)
        .Lenient("desc", out.desc);
}

// A member of a set: the same record, but its own `suit` is not read.
bool ReadSuitMember(const json& value, JigsawMaterial& out, std::string& error) {
    Fields fields(value, error);
    return ReadMaterialFields(fields, out).Ok();
}

// A bad member is dropped and the set survives, but a `suit` that is no array makes the set itself
// unreadable.
bool ReadSuit(const json& value, std::vector<JigsawMaterial>& out, std::string& error) {
    return ReadRecords(value, "suit", out, error, ReadSuitMember);
}

} // namespace

bool ReadRecord(const json& value, ServerModel& out, std::string& error) {
    // `data` is stored still encoded. An empty object reads successfully and leaves every field at
    // its default.
    return Fields(value, error)
        .Optional("status", out.status)
        .Optional("server_time", out.server_time)
        .Optional("data", out.data)
        .Ok();
}

bool ReadRecord(const json& value, JigsawBanner& out, std::string& error) {
    return Fields(value, error)
        .Optional("id", out.id)
        .Optional("name", out.name)
        .Optional("banner", out.banner)
        .Lenient("sort_num", out.sort_num)
        .Lenient("statue", out.statue)
        .Lenient("type", out.type)
        .Lenient("start_time", out.start_time)
        .Lenient("end_time", out.end_time)
        .Optional("relation_id", out.relation_id)
        .Lenient("desc", out.desc)
        .Ok();
}

bool ReadRecord(const json& value, TopBanners& out, std::string& error) {
    return Fields(value, error).Required("banner", out.banner, Records<JigsawBanner>("banner")).Ok();
}

// A missing or null `suit` leaves the list empty, so a plain picture and a set share this reader.
bool ReadRecord(const json& value, JigsawMaterial& out, std::string& error) {
    Fields fields(value, error);
    return ReadMaterialFields(fields, out).Optional("suit", out.suit, ReadSuit).Ok();
}

// The materials come last, so a group with an earlier bad field is refused before any of its
// pictures are read or logged.
bool ReadRecord(const json& value, JigsawGroup& out, std::string& error) {
    return Fields(value, error)
        .Optional("id", out.id)
        .Optional("name", out.name)
        .Optional("icon", out.icon)
        .Optional("sort_num", out.sort_num)
        .Optional("statue", out.statue)
        .Lenient("start_time", out.start_time)
        .Lenient("end_time", out.end_time)
        .Optional("relation_group", out.relation_group)
        .Lenient("desc", out.desc)
        .Optional("material", out.material, Records<JigsawMaterial>("material"))
        .Ok();
}

// Succeeds even if single groups were dropped; the caller sees only the shorter list, and the log
// names the rest.
bool ReadRecord(const json& value, JigsawModel& out, std::string& error) {
    return Fields(value, error).Required("group", out.group, Records<JigsawGroup>("group")).Ok();
}
