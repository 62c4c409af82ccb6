// What the retirements, the new players and the player set-up file ask of the subsystems that keep
// per-person data: installed from start-up on; each answer acts on its subsystem's running object and does
// nothing while that object does not live.
#pragma once

class REGEN_WORLD_CALLS;

const REGEN_WORLD_CALLS& regen_world_calls();
