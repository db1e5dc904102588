#pragma once
// The client side of the catalogue server's protocol: turning the groups reply into
// the catalogue indexes.

#include "Shared/CatalogueIndexes.h"
#include "Shared/ServerRecords.h"

class ServerProtocol {
public:
    // Builds the five catalogue indexes from a groups reply (the out-parameters are
    // emptied first). Only groups whose `statue` is 2 are used. For every index the
    // first occurrence of a key wins; each group's picture list still gets its own
    // copy of every picture it lists, with that group's id. In a group's picture list
    // the members of a set come first, then the set's own record.
    static void AnalyzeData(const JigsawModel& model, GroupIndex& id2group, PictureIndex& id2picture,
                            PictureIndex& id2suitgroup, PictureIndex& id2suit,
                            GroupPicturesIndex& group2Pictures);
};
