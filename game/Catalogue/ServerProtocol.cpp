/*
 * Sorts a groups reply into lookup indexes in a single pass. For each published group a fresh
 * `GroupReading` collects the identifiers and the picture records, while the pictures and sets
 * also go straight into the indexes shared by all groups; the group's own entries are added once
 * its materials are read. The model must stay unchanged during the pass, because duplicates are
 * detected through views into its strings.
 */
#include "Catalogue/ServerProtocol.h"

#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

// Only groups with this `statue` are published.
constexpr int publishedStatue = 2;

// A list of identifiers in first-seen order, without duplicates.
class UniqueList {
public:
    void Append(const std::string& id) {
        if (seen_.insert(id).second)
            list_.push_back(id);
    }
    // Empties only the list: an identifier appended earlier still counts as seen, so this belongs
    // after the last Append.
    std::vector<std::string> Take() { return std::move(list_); }

private:
    std::unordered_set<std::string_view> seen_; // views of the records being read
    std::vector<std::string> list_;
};

Picture MakePicture(const JigsawMaterial& m, int groupId, bool isSuit, std::vector<std::string> suits) {
    // The values are positional and must keep the order in which Picture takes them.
    return Picture{groupId,  m.uniqid, m.name,   m.icon,   m.image2, m.is_hot,
                   m.is_new, m.price,  m.is_pay, m.number, isSuit,   std::move(suits)};
}

struct GroupReading {
    UniqueList group2picture;
    UniqueList group2suit;
    std::vector<Picture> pictures;
};

void ReadPlainPicture(const JigsawMaterial& m, int groupId, PictureIndex& id2picture, GroupReading& reading) {
    Picture picture = MakePicture(m, groupId, false, {});
    // The index gets a copy, since the record is still needed for the group's list. Materials a,
    // b, a give the identifiers a, b but three records in `pictures`.
    id2picture.try_emplace(m.uniqid, picture);
    reading.group2picture.Append(m.uniqid);
    reading.pictures.push_back(std::move(picture));
}

void ReadSet(const JigsawMaterial& m, int groupId, PictureIndex& id2suitgroup, PictureIndex& id2suit,
             GroupReading& reading) {
    UniqueList suits;
    for (const JigsawMaterial& s : m.suit) {
        Picture member = MakePicture(s, groupId, false, {});
        id2suit.try_emplace(s.uniqid, member);
        suits.Append(s.uniqid);
        reading.pictures.push_back(std::move(member));
    }
    // Built after the loop because it takes over the finished member list, which is empty for a
    // set without members.
    Picture set = MakePicture(m, groupId, true, suits.Take());
    id2suitgroup.try_emplace(m.uniqid, set);
    reading.group2suit.Append(m.uniqid);
    reading.pictures.push_back(std::move(set));
}

} // namespace

void ServerProtocol::AnalyzeData(const JigsawModel& model, GroupIndex& id2group, PictureIndex& id2picture,
                                 PictureIndex& id2suitgroup, PictureIndex& id2suit,
                                 GroupPicturesIndex& group2Pictures) {
    id2group.clear();
    id2picture.clear();
    id2suitgroup.clear();
    id2suit.clear();
    group2Pictures.clear();

    for (const JigsawGroup& g : model.group) {
        if (g.statue != publishedStatue)
            continue;
        GroupReading reading;
        for (const JigsawMaterial& m : g.material) {
            if (m.is_suit)
                ReadSet(m, g.id, id2suitgroup, id2suit, reading);
            else
                ReadPlainPicture(m, g.id, id2picture, reading);
        }
        // For a repeated group id the first group stays, and both identifier lists of the later
        // one are dropped with `reading`.
        if (!id2group.contains(g.id))
            id2group.try_emplace(g.id, Group{g.id, g.name, g.icon, g.sort_num, g.relation_group,
                                             reading.group2picture.Take(), reading.group2suit.Take()});
        group2Pictures.try_emplace(g.id, std::move(reading.pictures));
    }
}
