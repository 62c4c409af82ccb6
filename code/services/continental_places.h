// What the continental seeding tells the national cups that choose their clubs once the season's continental
// places are known (the English league cup, the Dutch cup, the Irish super cup). Installed by the shell once
// the seeding exists. Default: the places are never computed (-1), so such a cup never becomes live.
#pragma once

class CONTINENTAL_PLACES_SERVICES {
public:
    virtual ~CONTINENTAL_PLACES_SERVICES() = default;
    // The season year whose continental places were assigned last; -1 when none has been.
    virtual int last_computed_year() const { return -1; }
};
