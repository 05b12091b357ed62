#ifndef APPCONSTANTS_H
#define APPCONSTANTS_H

#include <QString>

// Client platform name written into the version attribute of every request.
extern const char platformName[];

// Key of the value cipher (32 hexadecimal characters).
extern const char cryptKey[];

// Host name of the marketplace web site. The compiled default can be
// overridden with the environment variable GIGBELL_SITE ("host",
// "host:port", "http://host[:port]" or "https://host[:port]"), which is read
// on every call so that tests can start a server on a free port and point the
// program at it.
QString siteDomain();

// The web site's address: "http://" and the host, or the site as configured
// when it names its scheme.
QString siteAddress();

// The site's host, with its port when one is configured, without scheme.
QString siteHost();

// A page of the web site: siteAddress() followed by the path ("/bill/").
QString siteUrl(const QString &path);

// Namespace URL of the API written into every request envelope: always
// "http://" + host[:port], whatever the scheme of the site.
QString apiUrl();

// The URL every request is posted to, by the site's scheme.
QString xmlUrl();

#endif // APPCONSTANTS_H
