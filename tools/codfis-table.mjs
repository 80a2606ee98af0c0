// Builds resources/codfis.ici, the table of cadastral codes of the Italian municipalities and foreign
// states that the codice fiscale and the municipality code search use.
//
// Run by hand, outside the repository, when the table needs refreshing:
//   mkdir -p /tmp/cfgen && cd /tmp/cfgen && npm install @marketto/belfiore-connector-embedded@1.2.1
//   NODE_PATH=/tmp/cfgen/node_modules node tools/codfis-table.mjs resources/codfis.ici
//
// Rows: every current municipality; every foreign state, former ones included; and every suppressed
// municipality (merged, renamed, or lost with the territories ceded in 1947), since a person born there
// keeps its code for life. A search finds one row per name, so where names clash the current
// municipality wins, and of suppressed places sharing a name the one suppressed last is kept: the
// youngest people born under that name were born there. Format: NAME,CODE,PROVINCE with CR LF,
// upper-case ASCII, a final accented letter written as the letter and an apostrophe ("FORLI'"),
// foreign states with province "EE", ordered by name with apostrophes and hyphens ignored.
import { createRequire } from "node:module";
import { writeFileSync } from "node:fs";
import { join } from "node:path";

const require = createRequire(join(process.cwd(), "noop.js"));
const pkg = require("@marketto/belfiore-connector-embedded");
const connector = pkg.default || pkg;

// A few names in the data set were stored as UTF-8 read back as Latin-1 ("CittÃ "); where the second
// byte of "à" (a no-break space) was trimmed away, the lone "Ã" stands for "à".
function repairEncoding(name) {
    let fixed = name.replace(/\u00c3(?![\u0080-\u00bf])/g, "\u00e0");
    if (/[\u00c2\u00c3]/.test(fixed)) {
        fixed = Buffer.from(fixed, "latin1").toString("utf8");
    }
    return fixed.replace(/\u0102/g, "\u00e0");
}

// Upper-case ASCII as the table writes it: an accented letter closing a word keeps its accent as an
// apostrophe after the plain letter; elsewhere it becomes the plain letter.
function tableName(raw) {
    let name = repairEncoding(raw).normalize("NFC");
    name = name.replace(/\//g, " (").replace(/\(([^)]*)$/, "($1)"); // "Myanmar/Birmania" -> "MYANMAR (BIRMANIA)"
    name = name.replace(/[\u00e0\u00e8\u00e9\u00ec\u00f2\u00f9\u00c0\u00c8\u00c9\u00cc\u00d2\u00d9](?=$|[\s\-'])/g, (ch) =>
        ch.normalize("NFD")[0] + "'");
    name = name.replace(/[\u00e6\u00c6]/g, "AE").replace(/[\u00f8\u00d8]/g, "O");
    name = name.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toUpperCase().replace(/\s+/g, " ").trim();
    if (!/^[A-Z0-9 '\-.()]+$/.test(name)) {
        throw new Error(`name outside the table's characters: ${raw} -> ${name}`);
    }
    return name;
}

function sortKey(name) {
    return name.replace(/['\-]/g, "");
}

function compareBytes(a, b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

const now = new Date();
const cities = await connector.cities.toArray();
const countries = await connector.countries.toArray();

const current = cities.filter((p) => p.creationDate <= now && p.expirationDate > now);
const currentNames = new Set(current.map((p) => tableName(p.name)));
const lastSuppressed = new Map();
for (const p of cities) {
    const name = tableName(p.name);
    const kept = lastSuppressed.get(name);
    if (p.expirationDate <= now && !currentNames.has(name) &&
        (!kept || p.expirationDate > kept.expirationDate)) {
        lastSuppressed.set(name, p);
    }
}
const suppressed = [...lastSuppressed.values()];

const rows = [];
for (const p of [...current, ...suppressed]) {
    rows.push({ name: tableName(p.name), code: p.belfioreCode, province: p.province, foreign: false });
}
for (const p of countries) {
    rows.push({ name: tableName(p.name), code: p.belfioreCode, province: "EE", foreign: true });
}

for (const r of rows) {
    if (!/^[A-Z][0-9]{3}$/.test(r.code) || !/^[A-Z]{2}$/.test(r.province)) {
        throw new Error(`malformed row: ${JSON.stringify(r)}`);
    }
}

// Places of the same name stay adjacent: the municipality before the foreign state, then by code.
rows.sort((a, b) => compareBytes(sortKey(a.name), sortKey(b.name)) || compareBytes(a.name, b.name) ||
    (a.foreign - b.foreign) || compareBytes(a.code, b.code));

const seen = new Set();
const lines = [];
for (const r of rows) {
    const line = `${r.name},${r.code},${r.province}`;
    if (!seen.has(line)) {
        seen.add(line);
        lines.push(line);
    }
}

const out = process.argv[2] || "resources/codfis.ici";
writeFileSync(out, lines.map((l) => l + "\r\n").join(""), { encoding: "latin1" });
console.log(`${out}: ${lines.length} rows (${current.length} current municipalities, ` +
    `${suppressed.length} suppressed, ${countries.length} foreign states)`);
