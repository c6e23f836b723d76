/*
 * Builds a self-signed RSA certificate with OpenSSL and returns its key and certificate as PEM
 * bytes. Each PEM text comes from pemOf, which lets a writer callback fill a memory BIO.
 */
#include "support/TestCertificate.h"

#include <functional>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace testing_support {
namespace {

QByteArray pemOf(const std::function<int(BIO*)>& write)
{
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    write(bio.get());
    char* data = nullptr;
    // BIO_get_mem_data points into the BIO's own buffer, so the bytes are copied into the
    // QByteArray before the BIO is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, size);
}

} // namespace

TestCertificate makeTestCertificate(const char* commonName, int validFromDays, int validUntilDays)
{
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048),
                                                                  &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    // The version field counts from zero, so 2 marks an X.509 v3 certificate.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    constexpr long kDay = 24 * 60 * 60;
    // Offsets are seconds from now: validFromDays -1 puts notBefore 86400 seconds in the past.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), validFromDays * kDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), validUntilDays * kDay);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Issuer equals subject and the certificate's own key signs it, which is what makes it
    // self-signed.
    X509_set_issuer_name(certificate.get(), name);
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return {pemOf([&](BIO* bio) {
                return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr,
                                                nullptr);
            }),
            pemOf([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); })};
}

} // namespace testing_support
