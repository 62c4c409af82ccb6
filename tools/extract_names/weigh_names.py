#!/usr/bin/python3
# Gives the name lists of data/names their weights: how often worldgen draws each name. Run once by hand
# after extract_names.js, on the folder it wrote, and commit the result:
#
#   apt-get install python3-fake-factory      (the Debian package of the MIT licensed Python `faker`)
#   /usr/bin/python3 <repo>/tools/extract_names/weigh_names.py <repo>/data/names
#
# The build never runs it. It rewrites every <list>.csv in place, so a second run gives the same files.
#
# Single football names (the common names of a list, for Brazil) come from common_names.py alone.
#
# Where a weight comes from, highest first:
#   - the most common men's names of the list (common_names.py), weighted by rank;
#   - the Python faker locale lists that carry frequencies (British surnames, Swedish, Finnish and
#     Hungarian names; at half the weight of the common names above) or are ordered by frequency (British first names, Italian, French, Russian and
#     Danish surnames, Spanish first names), weighted by frequency or rank;
#   - every other name of the list, weight 1.
# A common first name is drawn far more often than a rare one: the first names of a list are capped at
# 300 rare ones. Fragments (names under three letters that are no real name) are dropped, "Mc", "Mac"
# and "O'" names capitalised as they are written, names of later immigration left to their own lists; a spelling without the accents of a name already
# listed (Jose beside José) is the same name.
import csv
import importlib
import os
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common_names  # noqa: E402

try:
    from unidecode import unidecode
except ImportError:  # only the Russian surnames need it
    unidecode = None

FIRST_TOP = 120   # weight of the most common first name
SECOND_TOP = 40   # weight of the most common second name
RARE_FIRST_NAMES = 300

# Lists whose own names (from the npm extraction) are replaced: the English ones came from American
# lists, the French second names were half American.
REPLACE_FIRST = {'english'}
REPLACE_SECOND = {'english', 'french'}

# (locale, attribute, 'weights' | 'ranked') per list and kind.
SOURCES = {
    'english': {'first': [('en_GB', 'first_names_male', 'ranked')], 'second': [('en_GB', 'last_names', 'weights')]},
    'scottish': {'first': [('en_GB', 'first_names_male', 'ranked')]},
    'irish': {'first': [('en_GB', 'first_names_male', 'ranked')]},
    'welsh': {'first': [('en_GB', 'first_names_male', 'ranked')]},
    'french': {'second': [('fr_FR', 'last_names', 'ranked')], 'first': [('fr_FR', 'first_names_male', 'none')]},
    'italian': {'second': [('it_IT', 'last_names', 'ranked')]},
    'spanish': {'first': [('es_ES', 'first_names_male', 'ranked')]},
    'russian': {'second': [('ru_RU', 'last_names', 'ranked')]},
    'danish': {'second': [('dk_DK', 'last_names', 'ranked')]},
    'swedish': {'first': [('sv_SE', 'first_names_male', 'weights')], 'second': [('sv_SE', 'last_names', 'weights')]},
    'finnish': {'second': [('fi_FI', 'last_names', 'weights')]},
    'hungarian': {'first': [('hu_HU', 'first_names_male', 'weights')], 'second': [('hu_HU', 'last_names', 'weights')]},
}

# Names that the modern locale lists took from later immigration, not names of the era's players of
# these lists (they stay in the lists of their own nations).
LATER_NAMES = set('''Ahmad Ahmed Akhtar Ali Abdi Begum Hassan Hussain Hussein Iqbal Kaur Khan Mahmood Miah Mohamed
    Mohammed Nguyen Omar Patel Pham Rahman Said Shah Singh Tran'''.split())
NATIVE_LISTS = {'arabic', 'indian', 'nepali', 'vietnamese', 'west_african', 'nigerian', 'ghanaian', 'south_african',
                'indonesian', 'turkish', 'uzbek', 'hebrew'}

# Lists of our own that take the rare first names of a neighbour's list (the British Isles the British
# ones, Iceland the Norwegian ones) beside their own most common ones, and second names of their own only;
# the Albanian list is ours alone.
DERIVED = {'scottish': 'english', 'irish': 'english', 'welsh': 'english', 'icelandic': 'norwegian',
           'albanian': None}

# Names under three letters that are real names of the list.
SHORT_NAMES = {'danish': {'Bo'}, 'swedish': {'Bo'}, 'norwegian': {'Bo'}, 'hebrew': {'Oz'}, 'west_african': {'Ba'}}
ANY_LENGTH = {'chinese', 'korean', 'vietnamese'}

SPECIAL = {'ł': 'l', 'Ł': 'L', 'đ': 'dj', 'Đ': 'Dj', 'ı': 'i', 'İ': 'I', 'ş': 's', 'Ş': 'S', 'ğ': 'g', 'Ğ': 'G',
           'ə': 'e', 'Ə': 'E', 'ț': 't', 'ș': 's', 'Ț': 'T', 'Ș': 'S', 'ő': 'ö', 'Ő': 'Ö', 'ű': 'ü', 'Ű': 'Ü'}


def to_code_page(text):
    out = ''
    for ch in unicodedata.normalize('NFC', text):
        if ch in SPECIAL:
            out += SPECIAL[ch]
            continue
        try:
            ch.encode('cp1252')
            out += ch
            continue
        except UnicodeEncodeError:
            pass
        stripped = ''.join(c for c in unicodedata.normalize('NFD', ch) if not unicodedata.combining(c))
        try:
            stripped.encode('cp1252')
            out += stripped
        except UnicodeEncodeError:
            if unidecode is None:
                return None
            out += unidecode(ch)
    try:
        out.encode('cp1252')
    except UnicodeEncodeError:
        return None
    return out.strip()


def capitalise(name):
    if name.startswith('Mc') and len(name) > 3 and name[2].islower():
        return 'Mc' + name[2].upper() + name[3:]
    if name.startswith("O'") and len(name) > 3 and name[2].islower():
        return "O'" + name[2].upper() + name[3:]
    # Mac names as Scots write them; Mack, Machin, Macey and the like are names of their own.
    if name.startswith('Mac') and name[3:4] in ('d', 'l', 'g', 'p', 'f', 'b', 'r', 'n') and len(name) > 6:
        return 'Mac' + name[3].upper() + name[4:]
    return name


def rank_weight(rank, top):
    return max(2, round(top / (1 + rank / 3)))


def source_weights(stem, kind, top):
    weights = {}
    for locale, attribute, mode in SOURCES.get(stem, {}).get(kind, []):
        provider = importlib.import_module('faker.providers.person.' + locale).Provider
        values = getattr(provider, attribute, None)
        if values is None:
            continue
        if mode == 'weights':
            items = list(values.items())
            highest = max(f for _, f in items)
            pairs = [(n, max(1, round(f / highest * top // 2))) for n, f in items]
        elif mode == 'ranked':
            pairs = [(n, rank_weight(r, top // 2)) for r, n in enumerate(values)]
        else:
            pairs = [(n, 1) for n in values]
        for raw, w in pairs:
            name = to_code_page(raw)
            if name:
                name = capitalise(name)
                weights[name] = max(weights.get(name, 0), w)
    return weights


def usable(stem, name):
    if not name or ',' in name or '"' in name or len(name) > 50 or any(c.isdigit() for c in name):
        return False
    if stem in ANY_LENGTH:
        return True
    return len(name) >= 3 or name in SHORT_NAMES.get(stem, set())


def era_name(stem, name):
    return stem in NATIVE_LISTS or name.split(" ")[0] not in LATER_NAMES


def weigh(stem, kind, own, head):
    top = {'first': FIRST_TOP, 'second': SECOND_TOP, 'common': FIRST_TOP // 2}[kind]
    weights = {}
    order = []
    plain = {}  # a name without its accents, to the spelling taken first

    def add(name, w):
        if not usable(stem, name) or not era_name(stem, name):
            return
        bare = ''.join(c for c in unicodedata.normalize('NFD', name) if not unicodedata.combining(c))
        name = plain.setdefault(bare, name)
        if name not in weights:
            order.append(name)
            weights[name] = w
        else:
            weights[name] = max(weights[name], w)

    for rank, raw in enumerate(head):
        add(capitalise(to_code_page(raw) or ''), rank_weight(rank, top))
    for name, w in source_weights(stem, kind, top).items():
        add(name, w)
    rare = [capitalise(n) for n in own if capitalise(n) not in weights]
    rare = [n for n in rare if era_name(stem, n)]
    if kind == 'first' and len(rare) > RARE_FIRST_NAMES:
        step = len(rare) / RARE_FIRST_NAMES
        rare = [rare[int(i * step)] for i in range(RARE_FIRST_NAMES)]
    for name in rare:
        add(name, 1)
    return [(n, min(127, weights[n])) for n in order]


def main():
    if len(sys.argv) != 2:
        sys.exit('usage: weigh_names.py <names folder>')
    folder = sys.argv[1]
    stems = sorted(f[:-4] for f in os.listdir(folder) if f.endswith('.csv') and f[:-4] not in DERIVED)
    for stem in stems + sorted(DERIVED):
        path = os.path.join(folder, stem + '.csv')
        own = {'first': [], 'second': [], 'common': []}
        base = DERIVED.get(stem, stem)
        if base:
            with open(os.path.join(folder, base + '.csv'), encoding='utf-8', newline='') as f:
                for row in csv.DictReader(f):
                    own.setdefault(row['kind'], []).append(row['name'])
        if stem in DERIVED:
            own['second'] = []
            own['common'] = []
        if stem in REPLACE_FIRST:
            own['first'] = []
        if stem in REPLACE_SECOND:
            own['second'] = []
        lines = ['kind,name,weight']
        for kind, heads in (('first', common_names.FIRST), ('second', common_names.SECOND)):
            for name, w in weigh(stem, kind, own[kind], heads.get(stem, [])):
                lines.append(f'{kind},{name},{w}')
        for name, w in weigh(stem, 'common', own['common'], common_names.COMMON.get(stem, [])):
            lines.append(f'common,{name},{w}')
        with open(path, 'w', encoding='utf-8', newline='') as f:
            f.write('\n'.join(lines) + '\n')
        print(f'{stem}: {sum(1 for l in lines if l.startswith("first"))} first, '
              f'{sum(1 for l in lines if l.startswith("second"))} second')


if __name__ == '__main__':
    main()
