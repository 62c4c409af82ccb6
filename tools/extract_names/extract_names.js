// Builds data/names/<list>.csv, the first and second names that worldgen gives invented people, from the
// locale name lists of the npm package @faker-js/faker (MIT licence) and a few lists of our own below.
//
// Run once by hand, in a scratch folder outside the repository, and commit the output:
//   npm install @faker-js/faker@9 && node <repo>/tools/extract_names/extract_names.js <repo>/data/names
// The build never runs it and needs no network.
//
// Texts are written as UTF-8 and limited to what the game's code page (Windows-1252) can show: other
// scripts are transliterated, other accented letters lose their accents. Only men's first names are
// taken. The weights written here (1-9, from a hash of the name) are placeholders: weigh_names.py, run
// next on the same folder, gives every name its weight from the frequencies of the era.
'use strict';
const fs = require('fs');
const path = require('path');
// The package is found from the folder the script is run in.
const { allLocales } = require(require.resolve('@faker-js/faker', { paths: [process.cwd()] }));

const outFolder = process.argv[2];
if (!outFolder) {
  console.error('usage: node extract_names.js <output folder>');
  process.exit(1);
}

// Which locales feed which list: first names from `first`, second names from `second`.
const LISTS = {
  english: { first: ['en'], second: ['en', 'en_AU'] },
  german: { first: ['de', 'de_CH'], second: ['de', 'de_CH'] },
  french: { first: ['fr', 'fr_CH'], second: ['fr', 'fr_CH', 'fr_BE'] },
  dutch: { first: ['nl', 'nl_BE'], second: ['nl', 'nl_BE'] },
  italian: { first: ['it'], second: ['it'] },
  spanish: { first: ['es', 'es_MX'], second: ['es'] },
  latin: { first: ['es_MX', 'es'], second: ['es_MX'] },
  portuguese: { first: ['pt_PT', 'pt_BR'], second: ['pt_PT'] },
  brazilian: { first: ['pt_BR', 'pt_PT'], second: ['pt_BR', 'pt_PT'] },
  danish: { first: ['da'], second: ['da'] },
  swedish: { first: ['sv'], second: ['sv'] },
  norwegian: { first: ['nb_NO'], second: ['nb_NO'] },
  finnish: { first: ['fi'], second: ['fi'] },
  polish: { first: ['pl'], second: ['pl'] },
  czech: { first: ['cs_CZ'], second: ['cs_CZ'] },
  slovak: { first: ['sk'], second: ['sk'] },
  croatian: { first: ['hr'], second: ['hr'] },
  serbian: { first: ['sr_RS_latin'], second: ['sr_RS_latin'] },
  macedonian: { first: ['mk'], second: ['mk'] },
  romanian: { first: ['ro', 'ro_MD'], second: ['ro', 'ro_MD'] },
  hungarian: { first: ['hu'], second: ['hu'] },
  latvian: { first: ['lv'], second: ['lv'] },
  russian: { first: ['ru'], second: ['ru'] },
  ukrainian: { first: ['uk'], second: ['uk'] },
  greek: { first: ['el'], second: ['el'] },
  turkish: { first: ['tr', 'az'], second: ['tr'] },
  uzbek: { first: ['uz_UZ_latin'], second: ['uz_UZ_latin'] },
  west_african: { first: ['fr_SN'], second: ['fr_SN'] },
  nigerian: { first: ['en_NG', 'yo_NG'], second: ['en_NG', 'yo_NG'] },
  ghanaian: { first: ['en_GH'], second: ['en_GH'] },
  south_african: { first: ['en_ZA', 'af_ZA', 'zu_ZA'], second: ['en_ZA', 'af_ZA', 'zu_ZA'] },
  indian: { first: ['en_IN'], second: ['en_IN'] },
  nepali: { first: ['ne', 'en_IN'], second: ['ne', 'en_IN'] },
  indonesian: { first: ['id_ID'], second: ['id_ID'] },
  vietnamese: { first: ['vi'], second: ['vi'] },
};

// Our own lists where no source in a Latin script fits.
const OWN = require('./own_lists.js');

const CYRILLIC = {
  А: 'A', Б: 'B', В: 'V', Г: 'G', Ґ: 'G', Д: 'D', Ѓ: 'Gj', Е: 'E', Є: 'Ye', Ё: 'Yo', Ж: 'Zh', З: 'Z', Ѕ: 'Dz', И: 'I',
  І: 'I', Ї: 'Yi', Й: 'Y', Ј: 'J', К: 'K', Ќ: 'Kj', Л: 'L', Љ: 'Lj', М: 'M', Н: 'N', Њ: 'Nj', О: 'O', П: 'P', Р: 'R',
  С: 'S', Т: 'T', У: 'U', Ф: 'F', Х: 'Kh', Ц: 'Ts', Ч: 'Ch', Џ: 'Dzh', Ш: 'Sh', Щ: 'Shch', Ъ: '', Ы: 'Y', Ь: '',
  Э: 'E', Ю: 'Yu', Я: 'Ya',
};
const GREEK = {
  Α: 'A', Β: 'V', Γ: 'G', Δ: 'D', Ε: 'E', Ζ: 'Z', Η: 'I', Θ: 'Th', Ι: 'I', Κ: 'K', Λ: 'L', Μ: 'M', Ν: 'N', Ξ: 'X',
  Ο: 'O', Π: 'P', Ρ: 'R', Σ: 'S', ς: 's', Τ: 'T', Υ: 'Y', Φ: 'F', Χ: 'Ch', Ψ: 'Ps', Ω: 'O',
};
const SPECIAL = { ł: 'l', Ł: 'L', đ: 'dj', Đ: 'Dj', ı: 'i', İ: 'I', ş: 's', Ş: 'S', ğ: 'g', Ğ: 'G', ə: 'e', Ə: 'E', ț: 't', ș: 's', Ț: 'T', Ș: 'S', ħ: 'h', ŋ: 'ng' };
// Letters beyond ASCII that Windows-1252 can show.
const CP1252 = new Set([...'ŠšŽžŒœŸ'].concat([...Array(96).keys()].map((i) => String.fromCharCode(0xa0 + i))));

function transliterate(text) {
  let out = '';
  // The Greek diphthong ou is one sound.
  text = text.normalize('NFC').replace(/ΟΥ/g, 'OU').replace(/Ου/g, 'Ou').replace(/ου/g, 'ou').replace(/ού/g, 'ou');
  for (const ch of text) {
    const upper = ch.toUpperCase();
    if (CYRILLIC[upper] !== undefined) {
      const t = CYRILLIC[upper];
      out += ch === upper ? t : t.toLowerCase();
    } else if (GREEK[ch] !== undefined) {
      out += GREEK[ch];
    } else if (GREEK[upper.normalize('NFD')[0]] !== undefined) {
      out += GREEK[upper.normalize('NFD')[0]].toLowerCase();
    } else if (SPECIAL[ch] !== undefined) {
      out += SPECIAL[ch];
    } else if (ch.charCodeAt(0) < 0x80 || CP1252.has(ch)) {
      out += ch;
    } else {
      out += ch.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    }
  }
  // Anything still outside the code page (another script) makes the name unusable.
  for (const ch of out) if (ch.charCodeAt(0) >= 0x80 && !CP1252.has(ch)) return null;
  return out.trim();
}

function values(x) {
  if (!x) return [];
  if (Array.isArray(x)) return x;
  return [...(x.male || []), ...(x.generic || [])];
}

// Men's first names; a locale with few of them also gives its generic names that are not women's.
function maleFirstNames(locale) {
  const person = allLocales[locale].person;
  const first = person.first_name;
  if (Array.isArray(first)) return first;
  const names = [...(first.male || [])];
  if (names.length > 100) return names;
  const female = new Set(first.female || []);
  for (const n of first.generic || []) if (!female.has(n)) names.push(n);
  return names;
}

// Men's surnames where the language has women's forms of its own.
const WOMENS_SURNAME = { pl: /(ska|cka|dzka)$/, el: /[^sς]$/ };

function lastNames(locale) {
  const last = allLocales[locale].person.last_name;
  if (!last) return [];
  if (Array.isArray(last)) return last;
  if (last.male) return last.male;
  const womens = WOMENS_SURNAME[locale];
  return (last.generic || []).filter((n) => !womens || !womens.test(n));
}

function collect(raw) {
  const seen = new Set();
  const names = [];
  for (const r of raw) {
    const t = transliterate(r);
    if (!t || t.length < 2 || t.length > 50 || t.includes(',') || t.includes('"') || seen.has(t)) continue;
    seen.add(t);
    names.push(t);
  }
  return names;
}

// FNV-1a over the name's UTF-16 code units.
function weight(name) {
  let h = 0x811c9dc5;
  for (let i = 0; i < name.length; ++i) {
    h ^= name.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return 1 + (h % 9);
}

function write(stem, first, second) {
  const lines = ['kind,name,weight'];
  first.forEach((n) => lines.push(`first,${n},${weight(n)}`));
  second.forEach((n) => lines.push(`second,${n},${weight(n)}`));
  fs.writeFileSync(path.join(outFolder, `${stem}.csv`), lines.join('\n') + '\n');
  console.log(`${stem}: ${first.length} first, ${second.length} second`);
}

fs.mkdirSync(outFolder, { recursive: true });
for (const [stem, sources] of Object.entries(LISTS)) {
  const first = collect(sources.first.flatMap(maleFirstNames).concat(OWN.extra_first[stem] || []));
  const second = collect(sources.second.flatMap(lastNames).concat(OWN.extra_second[stem] || []));
  write(stem, first, second);
}
for (const [stem, lists] of Object.entries(OWN.lists)) {
  write(stem, collect(lists.first), collect(lists.second));
}
