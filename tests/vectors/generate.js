// Prints reference vectors for the stored-value cipher and the Hashids encoding as JSON.
// Run once with `npm install && npm run generate`; the output is committed beside this script.
'use strict';
const xxtea = require('xxtea-node');
const Hashids = require('hashids');

const ALPHABET = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ';
const MIN_LENGTH = 8;

// The library packs the bytes plus a length word and enciphers them, as the game does. It
// leaves an empty text empty, where the game keeps the lone length word unciphered, so
// empty texts are not generated here.
const cipherKeys = ['', 'k', 'WigStoreKey1', '0123456789abcdef', '0123456789abcdefEXTRA', 'カツラ'];
const plainTexts = [
  '0', '1', '-5', '12', '100', '0.1', '-1234', '12abc', 'abcde', 'hello wig', '0.3333333',
  '0.3333333333333333', '2147483647', '-2147483648', 'おじさんさみしい', 'x'.repeat(33),
];
const cipher = [];
for (const key of cipherKeys) {
  for (const plain of plainTexts) {
    const bytes = Buffer.from(xxtea.encrypt(Buffer.from(plain, 'utf8'), Buffer.from(key, 'utf8')));
    cipher.push({ key, plain, cipherHex: bytes.toString('hex'), base64: bytes.toString('base64') });
  }
}

const salts = ['', 'wig', 'this is my salt', 'a salt that is longer than the whole alphabet of hashes'];
const hexTexts = [
  '0', 'f', 'FF', '00ff', 'deadbeef', '123456789abc', '123456789abcd', '000000000000',
  'ffffffffffffffffffffffffffffffff', '0123456789abcdef0123456789abcdef01',
];
const hashids = [];
for (const salt of salts) {
  const h = new Hashids(salt, MIN_LENGTH, ALPHABET);
  for (const hex of hexTexts) {
    const hash = h.encodeHex(hex);
    hashids.push({ salt, hex, hash, decoded: h.decodeHex(hash) });
  }
}

process.stdout.write(JSON.stringify({ cipher, hashids }, null, 1) + '\n');
