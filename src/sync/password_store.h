// The password of a link: kept in the desktop's keyring (the Secret Service,
// through QtKeychain), never in a file of the program's own.
#pragma once

#include <QString>

#include <optional>

namespace karteko {

// Whether a keyring can be asked at all: a session bus is there (the program
// never starts one of its own).
bool keyringReachable();

// The keyring's name for the program's passwords (the window asks the
// keyring itself, without waiting).
QString passwordService();

// The key of a link's password: the user and the book's address.
QString passwordKey(const QString &user, const QString &bookUrl);

// The stored password; none when there is none or no keyring answers.
std::optional<QString> readPassword(const QString &key);
bool storePassword(const QString &key, const QString &password);
void removePassword(const QString &key);

} // namespace karteko
