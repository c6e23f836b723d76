/*
 * Builds a self-signed HTTPS key and certificate in memory and returns both as PEM. A fresh P-256
 * key signs its own X.509 v3 certificate, whose names and validity depend on `kind`. Local
 * unique_ptr aliases free every OpenSSL object on each return path. Any failure sets `*error` from
 * the OpenSSL error queue and yields nullopt.
 */
#include "TlsCertificate.h"

#include <functional>
#include <memory>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace camsim {

namespace {

// The free function is a template argument, so each alias below releases its object with the
// matching OpenSSL call, including on every early return.
template <auto Free> struct Deleter
{
    template <typename T> void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;
using BigNumber = std::unique_ptr<BIGNUM, Deleter<BN_free>>;

constexpr long kDay = 24 * 60 * 60;

QString openSslError(const char* what)
{
    char text[256] = {};
    // ERR_get_error takes the oldest error left in OpenSSL's queue; any later ones stay queued.
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QLatin1String(text));
}

bool addExtension(X509* certificate, int nid, const QByteArray& value)
{
    X509V3_CTX context;
    // No config database is attached, so the extension values cannot refer to configuration
    // sections.
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.constData()));
    // The local extension is freed by its unique_ptr whether or not it was added.
    return extension && X509_add_ext(certificate, extension.get(), -1) == 1;
}

QByteArray pem(const std::function<int(BIO*)>& write)
{
    const Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1)
        return {};
    char* data = nullptr;
    // `data` points into the BIO's own buffer; the QByteArray copies it before the BIO is freed on
    // return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, qsizetype(size));
}

} // namespace

std::optional<TlsCredentials> makeTlsCredentials(const QString& kind, const QString& ip,
                                                 const QString& organisation, QString* error)
{
    const Key key(EVP_EC_gen("P-256"));
    const Certificate certificate(X509_new());
    if (!key || !certificate) {
        *error = openSslError("key generation");
        return std::nullopt;
    }
    X509* x = certificate.get();
    // Version value 2 means X.509 v3, which the subjectAltName and extendedKeyUsage extensions
    // need.
    X509_set_version(x, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the 128-bit random serial positive as a DER INTEGER.
    serial[0] &= 0x7f; // positive
    const BigNumber number(BN_bin2bn(serial, sizeof serial, nullptr));
    BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(x));

    const bool expired = kind == QLatin1String("expired");
    // For "expired", validity runs from 395 to 30 days before now, a 365-day span already 30 days
    // past. Otherwise notBefore is one hour back, so a peer whose clock is up to an hour behind
    // still sees it valid, and notAfter is 3650 days ahead.
    X509_gmtime_adj(X509_getm_notBefore(x), expired ? -395 * kDay : -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), expired ? -30 * kDay : 3650 * kDay);

    const bool wrongName = kind == QLatin1String("wrong-name");
    // Any kind other than "expired" and "wrong-name" gets the IP names and current validity.
    const QByteArray commonName = wrongName ? QByteArray(kWrongName) : ip.toUtf8();
    X509_NAME* subject = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.constData()), -1,
                               -1, 0);
    const QByteArray o = organisation.toUtf8();
    if (!o.isEmpty())
        X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(o.constData()), -1, -1,
                                   0);
    X509_set_issuer_name(x, subject);
    X509_set_pubkey(x, key.get());
    const QByteArray alternativeName = (wrongName ? "DNS:" : "IP:") + commonName;
    if (!addExtension(x, NID_subject_alt_name, alternativeName) ||
        !addExtension(x, NID_ext_key_usage, "serverAuth") ||
        X509_sign(x, key.get(), EVP_sha256()) <= 0) {
        *error = openSslError("certificate");
        return std::nullopt;
    }
    TlsCredentials credentials{
        pem([&](BIO* b) {
            // The private key is written unencrypted: no cipher and no passphrase.
            return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        }),
        pem([&](BIO* b) { return PEM_write_bio_X509(b, x); }),
    };
    // pem() returns an empty array when the BIO or the write fails.
    if (credentials.keyPem.isEmpty() || credentials.certificatePem.isEmpty()) {
        *error = openSslError("PEM");
        return std::nullopt;
    }
    return credentials;
}

} // namespace camsim
