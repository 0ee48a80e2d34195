// Which site an address belongs to.
#include "common/SiteAddress.h"

#include <QUrl>

#include <gtest/gtest.h>

// Each case pairs an address with the site RegistrableDomain must return. The cases cover case
// folding and a trailing dot, suffixes of two or three labels, hosting suffixes whose subdomains
// belong to separate owners, IP literals, and punycode and Unicode hosts, with "bücher" coming
// back as its punycode form. A file address gives "file:" plus its path, so each local page is its
// own site. about:, javascript:, mailto: and an empty address all give an empty string.
TEST(SiteAddress, RegistrableDomainKeepsTheRegistrantsName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://www.example.com/submit.php", "example.com"},
        {"https://a.b.submit.example.com:8443/x", "example.com"},
        {"HTTP://WWW.Example.COM./", "example.com"},
        {"http://example.com", "example.com"},
        {"http://shop.example.co.uk/add", "example.co.uk"},
        {"http://example.co.uk/", "example.co.uk"},
        {"http://www.links.com.au/", "links.com.au"},
        {"http://dir.example.or.jp/", "example.or.jp"},
        // Names under a hosting service's public suffix are their owners' own.
        {"http://a.github.io/add", "a.github.io"},
        {"https://x.shop.blogspot.com/", "shop.blogspot.com"},
        {"http://github.io/", "github.io"},
        {"http://www.free.co.com/", "free.co.com"},
        {"http://www.links.info/", "links.info"},
        {"http://a.example.de/", "example.de"},
        {"http://localhost:8080/", "localhost"},
        {"http://127.0.0.1:4711/form", "127.0.0.1"},
        {"http://10.0.0.1/", "10.0.0.1"},
        {"http://[::1]:8080/", "::1"},
        {"http://xn--bcher-kva.example/", "xn--bcher-kva.example"},
        {"http://www.bücher.de/", "xn--bcher-kva.de"},
        {"file:///home/u/demo/linkstar-directory.html", "file:/home/u/demo/linkstar-directory.html"},
        {"about:blank", ""},
        {"javascript:alert(1)", ""},
        {"mailto:a@example.com", ""},
        {"", ""},
    };
    // The address is streamed into a failure message, so a mismatch names its case.
    for (const auto& [address, site] : cases)
        EXPECT_EQ(RegistrableDomain(QUrl(QString::fromUtf8(address))), QString::fromUtf8(site)) << address;
}

// A subdomain, a port or a switch between http and https never separates two addresses. A
// different registrable domain or an ftp scheme always does. File pages match only on the same
// path, and a fragment is ignored. about:blank has an empty domain, and an empty domain never
// matches, not even itself.
TEST(SiteAddress, SameSiteAcrossSubdomainsSchemesAndPortsOnly)
{
    auto same = [](const char* a, const char* b) {
        return SameSite(QUrl(QString::fromLatin1(a)), QUrl(QString::fromLatin1(b)));
    };
    EXPECT_TRUE(same("http://example.com/add", "https://www.example.com:8443/thanks"));
    EXPECT_TRUE(same("http://127.0.0.1:1/a", "http://127.0.0.1:2/b"));
    EXPECT_FALSE(same("http://one.co.uk/", "http://two.co.uk/"));
    EXPECT_FALSE(same("https://a.github.io/", "https://b.github.io/"));
    EXPECT_TRUE(same("https://a.github.io/add", "http://www.a.github.io/thanks"));
    EXPECT_FALSE(same("http://example.com/", "http://example.org/"));
    EXPECT_FALSE(same("http://example.com/", "ftp://example.com/"));
    EXPECT_FALSE(same("file:///demo/a.html", "file:///demo/b.html"));
    EXPECT_TRUE(same("file:///demo/a.html", "file:///demo/a.html#submitted"));
    // No site is never the same site.
    EXPECT_FALSE(same("about:blank", "about:blank"));
}
