#ifndef CIPHER_H
#define CIPHER_H

#include <QString>

// Stored setting values that must not lie in the database as plain text are
// enciphered with Blowfish in ECB mode and kept as Base64. Databases written
// by earlier runs depend on this exact byte form.
QString encrypt(QString text);
QString decrypt(QString text);

// Base64 of the enciphered bytes; empty on failure.
QString encryptString(QString text, QString key);
// The deciphered text up to its first zero byte; empty on failure.
QString decryptString(QString text, QString key);

#endif // CIPHER_H
