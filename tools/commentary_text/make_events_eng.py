#!/usr/bin/env python3
"""Writes data/events_eng.cfg, the English match commentary, from the tables below.

Run from the top of the source tree:  python3 tools/commentary_text/make_events_eng.py
Every event id 8000..8676 gets an entry. The ids the match engine posts (code/match/match_event_ids.h) and
those the commentary itself makes (combination results, closers, weather variants) get football lines,
frequent ones several; the rest get one plain line.

Tokens: <P1> first player, <P2> second player, <T1> the event side's club, <T2> the other club, <Rf>/<rf>
the referee, <D> the event's value, <n1> the value as an ordinal, <Y1>/<R1> yellow or red on black,
<O1> the other side's colours.
"""
import os
import re
import sys

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
IDS = os.path.join(TOP, "code", "match", "match_event_ids.h")
OUT = os.path.join(TOP, "data", "events_eng.cfg")

# Flags of an entry: priority, hidden, follow-on, highlight, context, sound pan, tracked sound, sweep.
ORDINARY = dict(priority=0, context=0, follow=0, highlight=0, pan=1, tracked=0, sweep=0, time=600)
IMPORTANT = dict(ORDINARY, priority=1, context=1, time=850)
KEY = dict(ORDINARY, priority=2, context=1, time=1200)
GOAL = dict(KEY, highlight=1, context=3, tracked=1, pan=0, sweep=1, time=1500)

events = {}


def event(ids, kind, lines, report=None, sound="", **flags):
    """lines: a text, or a list of (rarity, text) or texts (rarity 1); sound: one name or one per line."""
    if isinstance(ids, int):
        ids = [ids]
    if isinstance(lines, str):
        lines = [lines]
    for n, id_ in enumerate(ids):
        entry = dict(kind)
        entry.update(flags)
        variants = []
        for k, line in enumerate(lines):
            rarity, text = line if isinstance(line, tuple) else (1, line)
            s = sound[k % len(sound)] if isinstance(sound, list) else sound
            variants.append((rarity, text, report, s))
        entry["variants"] = variants
        events[id_] = entry


def each(ids, kind, texts, report=None, sound="", **flags):
    """One text per id, in order (the list cycles)."""
    for n, id_ in enumerate(ids):
        s = sound[n % len(sound)] if isinstance(sound, list) else sound
        event(id_, kind, texts[n % len(texts)], report, s, **flags)


# --- The match: kick-offs, periods and results ---------------------------------------------------------
event(8495, KEY, ["We're under way: <T1> get the match started.", "The referee blows and <T1> kick off."],
      "Kick-off.", "whistle2.wav", context=1)
event(8052, IMPORTANT, ["<T1> get the game going again.", "<T1> restart the match."], sound="whistle1.wav")
event(8433, KEY, ["<Rf> blows for half time.", "That's half time.|The players head for the dressing rooms."],
      "Half time.", "whistle3.wav")
# 8434 comes only when a drawn cup tie goes on to extra time; the final whistle itself is 8193 (below).
event(8434, KEY, ["Ninety minutes are up and it's level: we go to extra time.", "<Rf> blows for the end of normal time.|Extra time to come!"],
      "Extra time.", "whistle4.wav")
event(8435, KEY, "Half time in extra time.", "Half time in extra time.", "whistle3.wav")
event(8561, KEY, "We're going to extra time.", "The match went to extra time.", "whistle2.wav")
# 8560 comes for a side whose club takes its league's title with the match, or wins a final.
event(8560, KEY, ["<T1> are the champions!", "The trophy is going to <T1>!"], "<T1> are the champions.", "whistle2.wav")
# The result remarks at the final whistle: 8193 comes for the home side after nearly every match (league or
# cup, whatever the score): the final whistle itself; 8480 for a side that won (on the day, or on aggregate in
# a second leg), 8481 for a side whose players fell short of what their club's name promised. None of them is
# about a tie alone.
event(8193, KEY, ["It's all over! <Rf> blows the final whistle.", "Full time!|<Rf> brings the match to an end."],
      "Full time.", "whistle4.wav")
event(8480, KEY, ["<T1> take the honours today!", "It's a good day for <T1>!"], "<T1> came out on top.", "applause1.wav")
event(8481, KEY, ["A disappointing display from <T1>.", "<T1> will not look back on that one fondly."],
      "<T1> fell short of what was expected.")
event(8571, KEY, "<Rf> has abandoned the match!", "The match was abandoned.", "whistle4.wav")
event(8194, KEY, "It will be settled by a shoot-out.", "The tie went to a shoot-out.", "whistle2.wav")
event(8195, KEY, "It goes to penalties!", "The tie went to penalties.", "whistle2.wav")
event(8196, KEY, "<T1> win the shoot-out!", "<T1> won the shoot-out.", "roar1.wav", highlight=1)
event(8197, IMPORTANT, "<P1> must score to keep <T1> in it.", sound="gasp1.wav")
event(8198, IMPORTANT, "<P1> can win it for <T1>...", sound="gasp1.wav")
event(8192, KEY, ["<P1> scores!", "<P1> sends the keeper the wrong way.", "<P1> makes no mistake."],
      "<P1> scored in the shoot-out.", "cheer4.wav")
event(8200, KEY, ["<P1> fails to score!", "<P1>'s kick is kept out!"], "<P1> missed in the shoot-out.", "groan1.wav")
event(8564, IMPORTANT, "<P1> has missed!", sound="groan2.wav")
event(8494, IMPORTANT, "The <T1> fans celebrate another one.", sound="applause3.wav")

# --- Goals -------------------------------------------------------------------------------------------------
goal_sounds = ["net1.wav", "cheer1.wav", "cheer2.wav", "roar1.wav"]
event(8140, GOAL, [(1, "GOAL! <P1> scores for <T1>!"), (1, "<P1>... GOAL! <T1> have scored!"),
                   (2, "It's in! <P1> finds the net for <T1>!")], "<P1> scored for <T1>.", goal_sounds)
event(8211, GOAL, ["GOAL! A wonderful team move, finished by <P1>!", "GOAL! <P1> ends a flowing move with the finish!"],
      "<P1> scored after a fine move.", goal_sounds)
event(8212, GOAL, "GOAL! <P1> scores!", "<P1> scored.", "cheer1.wav")
event(8213, GOAL, "GOAL! <P1> puts the finishing touch to a lovely move!", "<P1> scored after a fine move.", goal_sounds)
event(8214, GOAL, "GOAL! <P1> rounds off a quick break!", "<P1> scored on the break.", goal_sounds)
event(8215, GOAL, "GOAL! <P1> scores for <T1>!", "<P1> scored.", "cheer2.wav")
event(8216, GOAL, "GOAL! <P1> finishes it off!", "<P1> scored.", goal_sounds)
event(8217, GOAL, "GOAL! The pressure tells, and <P1> scores!", "<P1> scored after long pressure.", goal_sounds)
event(8218, GOAL, ["GOAL! <P1> punishes the <T2> defence!", "GOAL! The defence was all at sea and <P1> scores!"],
      "<P1> scored.", goal_sounds)
event(8219, GOAL, "GOAL! <P1> finishes a patient move!", "<P1> scored.", goal_sounds)
event(8468, GOAL, ["GOAL! <P1> turns it in!", "GOAL! <P1> is there to force it over the line!"],
      "<P1> scored for <T1>.", goal_sounds)
event(8141, GOAL, ["OWN GOAL! <P1> puts it into his own net!", "Oh no! <P1> turns it past his own keeper!"],
      "<P1> scored an own goal.", ["groan2.wav", "cheer3.wav"])
event(8143, GOAL, ["GOAL! <P1> scores from the penalty spot!", "GOAL! <P1> sends the keeper the wrong way from the spot!"],
      "<P1> scored a penalty.", goal_sounds)
event(8440, IMPORTANT, "<P1> tucks it away from the spot.", sound="cheer4.wav")
event(8142, KEY, ["<P1> misses the penalty!", "The penalty is saved! <P1> can't believe it!"],
      "<P1> missed a penalty.", "groan1.wav", highlight=1)
event(8482, KEY, ["<P1> saves the penalty!", "What a save from <P1> to keep out the penalty!"], "<P1> saved a penalty.",
      "roar1.wav")
event(8191, IMPORTANT, "It's in the net!", sound="net1.wav")
event(8429, KEY, ["The goal is ruled out!", "No goal! <Rf> has already blown for a foul."],
      "A <T1> goal was disallowed.", "groan2.wav")
event(8442, IMPORTANT, "<P1> puts it past his own keeper, but the whistle had gone.", sound="ooh1.wav")
event(8469, IMPORTANT, "<P1> puts it in the net, but has the whistle gone?", sound="ooh2.wav")
event(8475, IMPORTANT, "The own goal stands.")
event(8476, IMPORTANT, "The goal stands!", sound="cheer4.wav")
event(8441, IMPORTANT, "Straight from the set piece!")
event(8149, KEY, "That's a hat-trick for <P1>!", "<P1> completed a hat-trick.", "cheer3.wav", highlight=1)
event(8209, KEY, "A hat-trick on his debut for <P1>!", "<P1> scored a hat-trick on his debut.", "cheer3.wav", highlight=1)
event(8157, IMPORTANT, "That's <P1>'s <n1> goal of the match.")
event(8158, IMPORTANT, "<P1> has <D> goals today.")
event(8159, IMPORTANT, "That's two for <P1>!")
event(8202, IMPORTANT, "That's <D> goals for the club for <P1>.")
event(8203, IMPORTANT, "That's <P1>'s <n1> goal of the season.")
event(8204, IMPORTANT, "<P1> has now scored <D> league goals in his career.")
event(8205, IMPORTANT, "<D> career goals for <P1> now.")
event(8206, IMPORTANT, "<P1>'s <n1> goal in international football.")
event(8207, IMPORTANT, "<P1>'s first goal for the club!", sound="applause1.wav")
event(8208, IMPORTANT, "A landmark goal for <P1>.")
event(8210, IMPORTANT, "<P1>'s first career goal!", sound="applause2.wav")
event(8144, IMPORTANT, "That puts <T1> in front!")
event(8145, IMPORTANT, "<T1> are level!")
event(8150, IMPORTANT, "<T1> pull one back.")
event(8151, IMPORTANT, "<T1> extend their lead.")
event(8152, IMPORTANT, "A late goal, but is it too late for <T1>?")
event(8153, IMPORTANT, "That should settle it for <T1>.")
event(8154, IMPORTANT, "<T1> are right back in this match.")
event(8155, IMPORTANT, "A goal right at the death for <T1>!")
event(8156, IMPORTANT, "<T1> have turned this match around!")
event(8146, IMPORTANT, "<T1> need a response now.")
event(8470, IMPORTANT, ["The <T1> fans are celebrating!", "The <T1> end erupts!"], sound="cheer4.wav")
event(8471, IMPORTANT, "The <T1> supporters are dancing in the stands.", sound="chant1.wav")
event(8565, IMPORTANT, "Right into the top corner!")
event(8566, IMPORTANT, "Through the keeper's legs!")
event(8638, IMPORTANT, "<P1> grabs the ball out of the net and runs back to the centre circle.")
event(8659, IMPORTANT, "<P1> had no chance with that one.")
event(8660, IMPORTANT, "<P1> is furious with his defenders.")
event(8647, IMPORTANT, "<P1> was left completely unmarked.")
event(8648, IMPORTANT, "<P1> should have been tighter on him.")
event(8649, IMPORTANT, "<P1> will be disappointed to have lost his man.")
event(8650, IMPORTANT, "A fine pass from <P1> set it up.")
event(8642, IMPORTANT, "<P1> left <P2> for dead.")
event(8643, IMPORTANT, "<P1> got the better of <P2> there.")
event(8644, IMPORTANT, "<P1> shrugged off <P2> on his way through.")
event(8645, IMPORTANT, "<P1> slipped away from <P2>.")
event(8646, IMPORTANT, "<P2> could not stay with <P1>.")
event(8663, IMPORTANT, "<P1> did it all himself!")

# --- Shots, saves and misses ------------------------------------------------------------------------------
shots = ["<P1> shoots!", "<P1> lets fly!", "<P1> has a go.", "<P1> goes for goal!", "<P1> strikes it goalwards.",
         "<P1> tries his luck.", "<P1> hits it first time!", "<P1> shoots on the turn.", "<P1> drives it at goal.",
         "<P1> pulls the trigger!", "<P1> takes aim...", "<P1> fires in a shot."]
shot_ids = [i for i in range(8070, 8127)] + [8637, 8170, 8171, 8172, 8173, 8174, 8175, 8178]
for n, id_ in enumerate(shot_ids):
    first = shots[n % len(shots)]
    second = shots[(n + 5) % len(shots)]
    event(id_, IMPORTANT, [first, (2, second)], sound=["kick1.wav", "kick2.wav", "kick3.wav", "header1.wav"][n % 4],
          context=1)
event(8063, IMPORTANT, "<P1> places the ball on the spot...", sound="gasp1.wav")
event(8065, IMPORTANT, "<P1> runs up to take the kick...", sound="gasp1.wav")
event(8095, ORDINARY, "That was from <D> yards.")
event(8096, ORDINARY, "A shot from fully <D> yards!")
event(8097, ORDINARY, "An ambitious effort from <D> yards!")
event(8094, ORDINARY, "That was from <D> yards out.")
event(8003, IMPORTANT, ["<P1> is closed down before he can shoot.", "<P1> is blocked as he shapes to shoot."])
misses = ["<P1>'s shot goes wide.", "<P1> fires over the bar.", "<P1> skies it!", "Just wide from <P1>!",
          "<P1> hits the post!", "<P1> clips the bar!", "<P1> drags it wide.", "Over the top from <P1>.",
          "<P1>'s effort flashes past the post.", "<P1> slices it wide.", "<P1> can't keep it down.",
          "Off the woodwork!", "<P1> blazes it over."]
miss_sounds = ["ooh1.wav", "ooh2.wav", "ooh1.wav", "ooh2.wav", "post1.wav", "bar1.wav", "groan1.wav", "ooh3.wav",
               "ooh1.wav", "groan2.wav", "ooh3.wav", "post1.wav", "groan1.wav"]
for n, id_ in enumerate(range(8127, 8140)):
    event(id_, IMPORTANT, misses[n], sound=miss_sounds[n], context=1)
saves = {8463: ["A fine save by <P1>!", "<P1> flings himself across to save!"],
         8464: ["<P1> tips it round the post!", "<P1> turns it over the bar!"],
         8465: ["<P1> holds on to it.", "<P1> gathers safely."],
         8466: ["<P1> pushes it away.", "<P1> parries the shot."],
         8164: ["<P1> saves comfortably.", "An easy one for <P1>."],
         8165: ["<P1> gets down to save.", "<P1> keeps it out."],
         8166: ["<P1> blocks it with his body.", "<P1> smothers the shot."],
         8656: "<P1> saves the header.",
         8161: "<P1> gets a hand to it.",
         8405: ["<P1> spills it!", "<P1> can't hold on to it!"],
         8406: "<P1> didn't even see that one.",
         8658: "<P1> was beaten all ends up."}
for id_, lines in saves.items():
    event(id_, IMPORTANT, lines, sound="ooh2.wav", context=1)
event(8160, IMPORTANT, "<P1> is one on one with <P2>!", sound="gasp1.wav")
event(8167, IMPORTANT, "<P1> dives at <P2>'s feet!")
event(8222, ORDINARY, "A chance goes begging for <T1>.")
event(8223, ORDINARY, "<P1> will be disappointed with that.")
event(8224, ORDINARY, "That was a real opportunity.")
event(8439, ORDINARY, "<P1> should have done better.")
event(8602, ORDINARY, "<P1> hits it on the run.")
event(8532, ORDINARY, "<P2> was closing in for the rebound.")
event(8533, ORDINARY, "<P1> and <P2> were both waiting for a rebound.")
event(8498, ORDINARY, "<P1> holds his head in his hands.")
event(8669, ORDINARY, "<P1> had <P2> free beside him.")
for n, id_ in enumerate([8483, 8484, 8485, 8486]):
    event(id_, ORDINARY, ["<P1> is not having much luck in front of goal.", "<P1> keeps trying.",
                          "<P1> is looking dangerous.", "<P1> is getting closer."][n])

# --- Restarts ----------------------------------------------------------------------------------------------
event(8053, IMPORTANT, [(1, "Corner to <T1>."), (1, "<T1> win a corner."), (2, "It's behind for a <T1> corner.")],
      sound="applause3.wav", follow=1, context=0)
event(8054, ORDINARY, [(1, "Throw-in to <T1>."), (1, "<T1> have a throw."), (2, "It's out for a <T1> throw.")])
event(8055, ORDINARY, [(1, "Goal kick to <T1>."), (2, "It's a goal kick.")])
event(8057, IMPORTANT, [(1, "Free kick to <T1>."), (1, "<Rf> gives <T1> a free kick."), (2, "<T1> have a free kick.")],
      sound="whistle1.wav", follow=1, context=0)
event(8058, KEY, ["PENALTY to <T1>!", "<Rf> points to the spot! Penalty to <T1>!"], "<T1> were awarded a penalty.",
      "whistle2.wav", highlight=1, follow=1)
event(8674, IMPORTANT, "Indirect free kick to <T1>; <P1> will take it.", sound="whistle1.wav")
event(8671, ORDINARY, "<P1> stands over the ball out wide.")
event(8672, ORDINARY, "<P1> stands over the ball.")
event(8673, ORDINARY, "<P1> sizes up the free kick.")
event(8056, IMPORTANT, ["<P1> is caught offside.", "The flag is up: <P1> strayed offside."], sound="whistle1.wav")
event(8431, ORDINARY, "The advantage comes to nothing, so <rf> brings play back.")
event(8443, ORDINARY, "<Rf> plays the advantage.")
event(8430, ORDINARY, "<Rf> blows for the foul.", sound="whistle1.wav")
event(8432, ORDINARY, "<Rf> stops play.", sound="whistle1.wav")
event(8472, ORDINARY, "The ball is out of play.")
event(8641, ORDINARY, "<T1> take their time over the restart.")
event(8655, ORDINARY, "There's a stoppage while <Rf> has a look.")

# --- Cards and fouls -----------------------------------------------------------------------------------------
event(8185, KEY, ["<Y1><P1> is booked.", "<Y1>A yellow card for <P1>.", "<Y1><Rf> shows <P1> the yellow card."],
      "<P1> was booked.", "whistle1.wav")
event(8183, KEY, ["<R1>A second yellow for <P1>, and he's off!", "<R1><P1> is sent off for a second booking!"],
      "<P1> was sent off for a second booking.", "boo1.wav", highlight=1)
event(8184, KEY, ["<R1>Straight red card for <P1>!", "<R1><Rf> sends <P1> off!"], "<P1> was sent off.", "boo2.wav",
      highlight=1)
event(8182, KEY, "<R1><P1> is sent off for a professional foul!", "<P1> was sent off for a professional foul.",
      "boo1.wav", highlight=1)
event(8181, KEY, "<R1><P1> is sent off!", "<P1> was sent off.", "boo2.wav", highlight=1)
event(8458, IMPORTANT, ["<Rf> has a word with <P1>.", "<P1> gets a talking-to from <rf>."])
fouls = ["<P1> trips <P2>.", "A late challenge by <P1> on <P2>.", "<P1> pushes <P2> over.",
         "<P1> pulls back <P2>.", "<P1> catches <P2> with a high boot.", "<P1> goes through the back of <P2>.",
         "<P1> handles the ball.", "<P1> clips <P2>'s heels.", "<P1> bundles <P2> over.", "<P1> barges into <P2>.",
         "<P1> holds <P2>'s shirt.", "A crude tackle from <P1> on <P2>."]
each(range(8444, 8456), IMPORTANT, fouls, sound="whistle1.wav")
event(8169, IMPORTANT, ["Foul by <P1> on <P2>.", "<P1> brings down <P2>."], sound="whistle1.wav")
event(8176, IMPORTANT, "<P1> is late on <P2>.", sound="whistle1.wav")
event(8177, IMPORTANT, "<P1> trips <P2>.", sound="whistle1.wav")
event(8179, IMPORTANT, "<P1> climbs all over <P2>.", sound="whistle1.wav")
event(8180, IMPORTANT, "<P1> shoves <P2> in the back.", sound="whistle1.wav")
event(8168, ORDINARY, ["<P1> challenges <P2>.", "<P1> goes in on <P2>."])
event(8552, ORDINARY, ["<P1> throws himself in the way!", "<P1> gets in the way of it."])
event(8457, IMPORTANT, "<P1> gives away the free kick.")
event(8413, IMPORTANT, "<P1> is sent sprawling.")
event(8437, ORDINARY, "The crowd whistle their disapproval.", sound="boo1.wav")
event(8409, ORDINARY, ["The crowd don't like that one bit.", "The home fans are on their feet."], sound="boo2.wav")
event(8415, ORDINARY, "The <T1> players surround <rf>.")
event(8416, ORDINARY, "The <T1> bench is up in arms.")
event(8424, IMPORTANT, "<T1> appeal for a penalty!", sound="ooh3.wav")
event(8426, IMPORTANT, "Penalty shouts from <T1>, but <rf> waves them away.", sound="boo1.wav")
event(8427, IMPORTANT, "<T1> want a penalty, but nothing doing.", sound="jeer1.wav")
event(8425, IMPORTANT, "<T1> claim the ball went out.")
event(8428, IMPORTANT, "<T1> appeal for offside, but play goes on.")
event(8556, IMPORTANT, "<P1> hits it straight at the keeper.", sound="ooh3.wav", context=1)
event(8438, KEY, "<P1> is hurt after that challenge by <P2>.", "<P1> was hurt in a challenge by <P2>.")

# --- Temper ---------------------------------------------------------------------------------------------------
event(8408, IMPORTANT, "<P1> and <P2> square up to each other.", sound="jeer1.wav")
event(8410, IMPORTANT, "Tempers are flaring here!", sound="boo1.wav")
event(8411, IMPORTANT, "It's all kicking off!", sound="boo2.wav")
each([8417, 8418, 8419, 8420, 8421, 8422, 8456, 8459, 8460, 8633, 8634], ORDINARY,
     ["<P1> shoves <P2>.", "<P1> has words with <P2>.", "<P1> kicks the ball away in frustration.",
      "<P1> protests to <rf>.", "<P1> is getting wound up.", "<P1> lashes out at <P2>!", "<P1> waves an arm at <rf>.",
      "<P1> needs to calm down.", "<P1> is in a foul mood.", "<P1> is losing his head.", "<P1> glares at <P2>."])

# --- Injuries and substitutions -----------------------------------------------------------------------------
event(8022, KEY, ["<P1> is hurt, but he carries on.", "<P1> limps on."], "<P1> was injured.", "ooh3.wav")
event(8023, KEY, ["<P1> is carried off injured.", "<P1> can't go on and is carried off."],
      "<P1> was carried off injured.", "applause3.wav")
event(8024, KEY, "<P1> needs treatment.", "<P1> received treatment.")
event(8027, KEY, ["Substitution for <T1>: <P1> comes on for <P2>.", "<T1> change: <P2> makes way for <P1>."],
      "<P1> replaced <P2>.", "applause1.wav")
event(8407, KEY, "<P1> comes on for the injured <P2>.", "<P1> replaced the injured <P2>.", "applause3.wav")
event(8026, IMPORTANT, "<T1> make a substitution.")
event(8028, IMPORTANT, "<T1> make a double substitution.")
event(8025, IMPORTANT, "<T1> make three changes at once.")
event(8199, IMPORTANT, "<T1> reorganise after the change.")
event(8478, ORDINARY, "The <T1> fans applaud.", sound="applause1.wav")
event(8477, ORDINARY, "The <T1> supporters jeer.", sound="jeer1.wav")

# --- Movement with and without the ball ----------------------------------------------------------------------
moves = {
    8001: [(1, "<P1> picks up the loose ball."), (1, "<P1> gets to it first."), (2, "<P1> collects it.")],
    8002: "<P1> pushes forward.",
    8005: ["<P1> finds some space.", "<P1> has room to run."],
    8006: [(1, "<P1> has it for <T1>."), (1, "<P1> takes possession."), (2, "<P1> gathers the ball."),
           (2, "<P1> wins it back for <T1>.")],
    8007: [(1, "<P1> brings the ball down."), (2, "<P1> controls it well.")],
    8008: "<P1> runs at the defence.",
    8009: "<P1> goes past <P2>.",
    8010: ["<P1> holds off <P2>.", "<P1> shields it from <P2>."],
    8012: "<P1> drives forward with the ball.",
    8013: "<P2> goes in on <P1>, but play goes on.",
    8014: "<P1> cuts inside.",
    8016: ["<P1> carries the ball into the area!", "<P1> is into the box!"],
    8017: "<P1> crosses the halfway line.",
    8018: "<P1> heads down the line.",
    8019: "<P1> moves out to the other flank.",
    8020: "<P1> is forced to turn back.",
    8021: "<P1> takes on the keeper!",
    8201: "<P1> brings it forward.",
    8401: "<P1> jinks inside the area.",
    8402: "<P1> brings the ball out of defence.",
    8403: "<P1> pushes into the other half.",
    8414: "<P1> times his run to beat the offside trap!",
    8467: "<P1> is first to the rebound!",
    8534: "<P1> reaches the byline.",
    8536: "<P1> keeps it away from the keeper.",
    8562: "<P1> runs with the ball.",
    8563: "<P1> holds the ball up under pressure from <P2>.",
    8538: "<P1> surges down the left.",
    8539: "<P1> surges through the middle.",
    8540: "<P1> surges down the right.",
    8541: "<P1> races away on the left.",
    8542: "<P1> races through the centre.",
    8543: "<P1> races away on the right.",
    8544: "<P1> is <D> yards out on the left.",
    8545: "<P1> is <D> yards from goal.",
    8546: "<P1> is <D> yards out on the right.",
}
for id_, lines in moves.items():
    event(id_, ORDINARY, lines, time=500)

challenges = {
    8000: [(1, "<P1> takes on <P2>."), (2, "<P1> runs at <P2>.")],
    8029: ["<P1> wins the ball from <P2>.", "<P1> comes away with it."],
    8030: ["<P1> intercepts.", "<P1> reads the pass and cuts it out."],
    8031: ["<P1> cuts out the ball.", "<P1> nips in to intercept."],
    8033: ["<P1> tackles <P2>.", "A good tackle by <P1> on <P2>."],
    8034: ["<P1> slides in and takes it from <P2>.", "A sliding tackle from <P1> wins the ball."],
    8036: "<P1> nicks the ball off <P2>.",
    8037: "<P1> miscontrols it.",
    8038: "<P1> lets it run away from him.",
    8068: "<P1> loses control.",
    8069: "<P1> can't keep hold of it.",
    8162: "<P1> steps in to intercept.",
    8163: "<P1> is crowded out.",
    8189: "<P1> tries to go past <P2>.",
    8190: "<P1> tries to beat <P2> for pace.",
    8404: "<P1> stretches to intercept.",
    8510: ["<P1> heads it away.", "<P1> gets his head to it."],
    8527: "<P1> claims the ball ahead of <P2>.",
    8528: ["<P1> gets a foot in to stop <P2>.", "<P1> blocks <P2>."],
    8548: "<P1> wins it in the air.",
    8557: "<P1> skips past <P2>.",
    8558: "<P1> gets the ball under control.",
    8651: "<P1> keeps the ball under pressure.",
    8652: "<P1> controls it despite <P2>.",
    8653: "<P1> beats <P2>.",
    8654: "<P1> leaves <P2> behind.",
    8662: "<P1> takes a heavy touch.",
    8664: "<P1>'s second touch lets him down.",
    8665: "<P2> brings down <P1>.",
    8666: "<P1> is fouled by <P2>.",
    8667: "<P1> rides the challenge of <P2>.",
    8668: "<P1> stays on his feet despite <P2>.",
    8004: ["<P1> looks up.", "<P1> weighs up his options."],
    8032: "<P1> closes in.",
    8499: "<P1> shows <P2> a clean pair of heels.",
    8559: "<P1> loses his footing.",
}
for id_, lines in challenges.items():
    event(id_, ORDINARY, lines, time=500)

# --- Passes -------------------------------------------------------------------------------------------------
direction = ["forward", "square", "across", "back", "into the area", "out to the wing", "out to the far flank"]
kinds = {8226: ("plays", "a pass"), 8254: ("knocks", "the ball"), 8282: ("slides", "a short ball"),
         8310: ("hits", "a longer ball"), 8338: ("hits", "a long ball")}
styles = ["to <P2>", "first time to <P2>", "into space for <P2>", "first time into space for <P2>"]
for base, (verb, what) in kinds.items():
    for set_ in range(4):
        for offset in range(7):
            id_ = base + set_ * 7 + offset
            where = direction[offset]
            text = "<P1> %s %s %s %s." % (verb, what, where, styles[set_])
            alt = "<P1> finds <P2> with %s %s." % (what, where) if set_ < 2 else "<P1> puts <P2> through %s." % where
            kind = IMPORTANT if offset == 4 else ORDINARY
            event(id_, kind, [text, (2, alt)], time=450, context=0)
event(8225, IMPORTANT, ["<P1> slips it to <P2> in the box!", "<P1> finds <P2> inside the area!"], follow=1,
      sound="ooh3.wav", time=800, context=0)
crosses_left = ["<P1> crosses from the left.", "<P1> crosses from deep on the left.", "<P1> crosses from the left touchline.",
                "<P1> whips it in from the left.", "<P1> swings it in from the left.", "<P1> curls it in from the left."]
for n, id_ in enumerate(range(8377, 8389)):
    side = "left" if n % 2 == 0 else "right"
    event(id_, IMPORTANT, [crosses_left[(n // 2) % 6].replace("left", side), (2, "<P1> sends in a cross from the %s." % side)],
          time=700, context=0)
for n, id_ in enumerate(range(8389, 8401)):
    side = "left" if n % 2 == 0 else "right"
    event(id_, IMPORTANT, ["<P1> drills a low cross in from the %s." % side, (2, "<P1> pulls it back from the %s." % side)],
          time=700, context=0)
event(8051, IMPORTANT, "<P1> lofts it into the middle.", time=700)
event(8676, IMPORTANT, "<P1> plays a low ball into the middle.", time=700)
for n, id_ in enumerate(range(8366, 8373)):
    event(id_, IMPORTANT, "<P1> whips it across the face of goal %s!" % ["", "towards <P2>", "to the near post",
                                                                     "to the far post", "into the six-yard box",
                                                                     "from the left", "from the right"][n].rstrip(),
          time=700)
event(8050, IMPORTANT, "<P1> whips the ball across the box!", time=700)
for n, id_ in enumerate(range(8373, 8377)):
    event(id_, ORDINARY, "<P1> heads it %s to <P2>." % ["forward", "square", "across", "back"][n], time=450)
passes_misc = {
    8039: [(1, "<P1> plays it to <P2>."), (1, "<P1> passes to <P2>."), (2, "<P1> finds <P2>.")],
    8041: [(1, "<P1> passes to <P2>."), (2, "<P1> gives it to <P2>.")],
    8042: ["<P1> hits a long ball towards <P2>.", "<P1> launches it forward."],
    8043: "<P1> knocks it forward to <P2>.",
    8045: "<P1> heads it on to <P2>.",
    8047: ["<P1> clears the ball.", "<P1> gets it away."],
    8048: ["<P1> hoofs it clear.", "<P1> boots it out of the area."],
    8049: ["<P1> heads it clear.", "<P1> heads it away."],
    8059: "<P1> throws it to <P2>.",
    8060: "<P1> throws it down the line.",
    8061: "<P1> plays it short.",
    8062: "<P1> rolls it out to <P2>.",
    8064: "<P1> flicks it on into the area.",
    8461: "<P1> clears it into touch.",
    8462: "<P1> puts it behind for a corner.",
    8473: "<P1> boots it out of play.",
    8474: "<P1> turns it behind.",
    8479: "The ball runs across the face of goal!",
    8496: "<P1> lays it off to <P2>.",
    8497: "<P1> flicks it on.",
    8500: "<P1> kicks it long from his hands.",
    8520: "<P1> heads it back to his keeper.",
    8522: "<P1> plays it back to the keeper.",
    8524: "<P1> rolls it back to the keeper.",
    8535: ["<P1> launches it upfield.", "<P1> clears it long."],
    8636: "<P1> plays it out to the wing.",
    8661: "<P1> heads it down for <P2> in the area.",
}
for id_, lines in passes_misc.items():
    event(id_, IMPORTANT if id_ in (8064, 8479, 8661) else ORDINARY, lines, time=500)

# --- Stoppages, crowds, instructions and stories -------------------------------------------------------------
each([8487, 8488, 8489, 8490, 8491, 8492, 8493, 8547, 8550, 8551, 8554, 8555], ORDINARY,
     ["The <T1> fans are in good voice.", "The <T1> supporters are making themselves heard.",
      "A chant goes up from the <T1> end.", "The <T1> fans are singing their hearts out.",
      "The <T1> faithful try to lift their side.", "The <T1> end is rocking.",
      "The <T1> supporters urge their team on."], sound=["chant1.wav", "chant2.wav", "chant3.wav", "drum1.wav"])
each([8501, 8502, 8503, 8504, 8505, 8506, 8507, 8508, 8509], ORDINARY,
     ["<T1> push more men forward.", "<T1> are throwing everything at it now.", "<T1> drop deeper to protect what they have.",
      "<T1> are trying to slow the game down.", "<T1> are keeping it tight.", "<T1> look content with this.",
      "<T1> are pressing for a goal.", "<T1> are sitting back.", "<T1> need to change something."])
each(range(8611, 8624), ORDINARY,
     ["<T1> are chasing the title this season.", "<T1> have a cup run to protect.", "<T1> are in the hunt at the top.",
      "<T1> are fighting relegation.", "<T1> need points badly.", "A cup exit is looming for <T1>.",
      "<T1> are drifting away from the leaders.", "<T1> could climb the table with a win.",
      "<T1> are on a run of <D> games without defeat.", "<T1> have lost their last <D> games.",
      "<T1> are on a run of <D> wins.", "That run of <D> games is in danger for <T1>.",
      "<T1>'s run of <D> games could be over."])
each(range(8606, 8611), ORDINARY,
     ["<P1> has been quiet so far.", "<P1> has been in the papers this week.", "<P1> has something to prove to his manager.",
      "<P1> is having a busy afternoon in front of goal.", "<P1> has hardly had a sniff."])
each(range(8624, 8633), ORDINARY,
     ["<P1> was in the news this week.", "<P1> has not had much of the ball.", "<P1> is looking for a new club, they say.",
      "<P1> is showing why he was signed.", "<P1> is having a fine game.", "<P1> is impressing on his debut.",
      "<P1> has been a revelation.", "<P1> is struggling to get into the game on his debut.",
      "<P1> has had quite a week."])

# --- The commentary's own events: combinations, closers and the weather ---------------------------------------
own = {
    8092: "<P1> shoots on the turn.",
    8511: "<P1> shapes to shoot...",
    8512: "<P1> saves and gathers the loose ball.",
    8513: "A fine save, and <P1> gathers at the second attempt.",
    8514: "<P1> saves and holds on.",
    8515: "<P1> wins it and clears.",
    8516: "<P1> loses it, and it goes out for a corner.",
    8517: "<P1> can't keep it in, and it's a corner.",
    8518: "<P1>'s flick is cut out by <P2>.",
    8519: "<P1> intercepts and finds <P2>.",
    8521: "<P1>'s header back to the keeper is cut out!",
    8523: "<P1>'s back pass is intercepted!",
    8525: "<P1>'s pass back is pounced on!",
    8526: "<P1> and <P2> play a neat one-two.",
    8529: "<P1> can only put it behind for a corner.",
    8530: "<P1> tries to round the keeper!",
    8531: "<P1> is having a day to remember.",
    8537: "<P1> again!",
    8549: "<P1> clears it into touch.",
    8553: "<P1> runs at the defence again.",
    8567: "<P1>'s clearance falls to <P2>.",
    8568: "<P1> clears the danger.",
    8600: "<P1> plays it in, and there's a shot on!",
    8603: "<P1> beats his man and shoots!",
    8604: "<P1> throws it out quickly.",
    8605: "<P1> wins the ball straight back.",
    8635: "<P1> is under pressure, but gets it clear.",
    8639: ["The set piece comes to nothing.", "The danger passes."],
    8640: ["That move breaks down.", "<T1>'s attack fizzles out."],
    8675: ["<T1> can breathe again.", "The pressure on <T1> is off for now."],
}
for id_, lines in own.items():
    # The closers of a follow-on sequence (8639, 8640, 8675) are shown wherever the sequence was.
    kind = IMPORTANT if id_ in (8600, 8603, 8526, 8530, 8511, 8092, 8639, 8640, 8675) else ORDINARY
    event(id_, kind, lines, time=600)
weather = {
    8572: "<P1> pushes forward through the snow.",
    8573: "The ball holds up in the snow.",
    8574: "The rain is making the ball skid.",
    8575: "The wind takes the ball across the goal mouth.",
    8576: "<P1> picks up the ball as it skids on the wet grass.",
    8577: "<P1> runs at the defence on the slippery surface.",
    8578: "<P1> gets past <P2> in the mud.",
    8579: "The ball stops dead in a puddle.",
    8580: "The ball holds up in the water and <P1> collects it.",
    8581: "<P1> runs at the defence across the frozen pitch.",
    8582: "<P1> ploughs on through the snow.",
    8583: "<P1> looks up, the ball wet at his feet.",
    8584: "<P1> holds off <P2> as they splash through the water.",
    8585: "<P1> shoots off the greasy surface!",
    8586: "<P1> skids a shot at goal!",
    8587: "<P1> shoots with the wind behind it!",
    8588: "The wind carries the shot away.",
    8589: "The heavy pitch slows the shot.",
    8590: "The pass sticks in the standing water.",
    8591: "The pass stops short in the water.",
    8592: "The pass dies in the mud.",
    8593: "The mud holds the pass up.",
    8594: "The ball gets stuck in the mud.",
    8595: "<P1> saves, but the wet ball squirms away.",
    8596: "The wind holds the shot up.",
    8597: "<P1> pushes the wet ball away.",
    8598: "<P1> pushes it away as the wind swirls.",
    8599: "<P1> slides in through the mud to stop <P2>.",
    8601: "<P1> slips on the wet surface.",
}
for id_, line in weather.items():
    event(id_, IMPORTANT if id_ in (8585, 8586, 8587, 8595, 8597, 8598) else ORDINARY, line, time=600)


def engine_ids():
    with open(IDS, encoding="utf-8") as f:
        return sorted(int(m) for m in re.findall(r"X\((8\d\d\d),", f.read()))


def write():
    posted = set(engine_ids()) | set(own) | set(weather) | {8607, 8608}
    plain = dict(ORDINARY, time=600)
    lines = [
        "# English match commentary: every match event 8000..8676 (numbered 0..676 here).",
        "# Written by tools/commentary_text/make_events_eng.py: change the script, then run it again.",
        "#",
        "# =number,priority,hidden,follow-on,highlight,context,sound pan,tracked sound,sweep",
        "# >rarity,display time,sound file     (a larger rarity makes the line rarer)",
        "# G the live line                     R the match report line",
        "",
    ]
    missing = []
    for id_ in range(8000, 8677):
        entry = events.get(id_)
        if entry is None:
            if id_ in posted:
                missing.append(id_)
            entry = dict(plain, variants=[(1, "Play goes on.", None, "")])
        lines.append("# %d" % id_)
        lines.append("=%d,%d,0,%d,%d,%d,%d,%d,%d" % (id_ - 8000, entry["priority"], entry["follow"], entry["highlight"],
                                                   entry["context"], entry["pan"], entry["tracked"], entry["sweep"]))
        for rarity, text, report, sound in entry["variants"]:
            lines.append(">%d,%d,%s" % (rarity, entry["time"], sound))
            lines.append("G" + text)
            if report:
                lines.append("R" + report)
        lines.append("")
    if missing:
        sys.exit("make_events_eng.py: posted ids without a line: %s" % ", ".join(map(str, missing)))
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    write()
