#include "common/SiteAddress.h"

#include <QUrl>

#include <libpsl.h>

namespace {

// The newest of the installed public-suffix list and the one built into
// libpsl; loaded once, read-only afterwards, so every thread may share it.
const psl_ctx_t* SuffixList()
{
    static const psl_ctx_t* const list = [] {
        const psl_ctx_t* latest = psl_latest(nullptr);
        return latest ? latest : psl_builtin();
    }();
    return list;
}

} // namespace

QString RegistrableDomain(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file"))
        return url.path().isEmpty() ? QString() : QStringLiteral("file:") + url.path();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    // ACE form, lower case, without a trailing dot: one spelling per host.
    QString host = url.host(QUrl::FullyEncoded).toLower();
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    if (host.isEmpty())
        return {};
    // An IPv6 address, or an IPv4 one (its last label a number: no top-level domain is).
    bool numeric = false;
    host.section(QLatin1Char('.'), -1).toUInt(&numeric);
    if (host.contains(QLatin1Char(':')) || numeric)
        return host;
    const QByteArray ace = host.toLatin1();
    const psl_ctx_t* list = SuffixList();
    const char* site = list ? psl_registrable_domain(list, ace.constData()) : nullptr;
    // A host that is itself a public suffix ("github.io", "localhost") has
    // no registrable part: it is a site of its own.
    return site ? QString::fromLatin1(site) : host;
}

bool SameSite(const QUrl& a, const QUrl& b)
{
    const QString site = RegistrableDomain(a);
    return !site.isEmpty() && site == RegistrableDomain(b);
}
