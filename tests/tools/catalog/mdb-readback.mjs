// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the table DatenbankCD1 of an Access file as JSON lines (storage order, null for
// NULL), read by the independent npm package mdb-reader. Used to check files that
// korvalis-catalog writes against a reader that shares no code with ours.
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const [, , file, tableName = "DatenbankCD1"] = process.argv;
if (!file) {
    console.error("usage: node mdb-readback.mjs FILE.mdb [TABLE]");
    process.exit(2);
}
const reader = new MDBReader(readFileSync(file));
const table = reader.getTable(tableName);
const columns = table.getColumnNames();
const out = [];
for (const row of table.getData()) {
    const obj = {};
    for (const c of columns) obj[c] = row[c] === undefined ? null : row[c];
    out.push(JSON.stringify(obj));
}
process.stdout.write(out.length ? out.join("\n") + "\n" : "");
