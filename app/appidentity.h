#ifndef APPIDENTITY_H
#define APPIDENTITY_H

// The program's name and version as the application object carries them
// (also stored in a new database and sent in every request).
namespace AppIdentity {

void apply();

} // namespace AppIdentity

#endif // APPIDENTITY_H
