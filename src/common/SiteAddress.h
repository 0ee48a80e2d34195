#pragma once
// Which site a page address belongs to, for telling whether the browser is
// still on a web directory's site.

#include <QString>

class QUrl;

// The registrable part of the address's host by the public-suffix list (the
// one installed with the system, or libpsl's own): "example.com" for
// "www.submit.example.com", "example.co.uk" for "shop.example.co.uk", and
// "a.github.io" for "x.a.github.io", since every name under a public suffix,
// a hosting service's included, is a registrant's own. A host that is itself a
// public suffix, an IP address and a single-label host ("localhost") are
// their own site. A file: address is its own path (each local page a site of
// its own). Other schemes and hostless addresses have none: empty.
QString RegistrableDomain(const QUrl& url);

// True when both addresses have a site and it is the same one (http and
// https alike; ports do not matter).
bool SameSite(const QUrl& a, const QUrl& b);
