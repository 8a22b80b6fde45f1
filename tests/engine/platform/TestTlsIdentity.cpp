/*
 * Builds a two-level certificate chain in memory: an authority that signs itself, and a server
 * certificate signed with the authority's key. Both come from makeCertificate, which self-signs
 * when given no issuer. caPem hands the client what it must trust, and serverContext hands the
 * server the matching certificate and key.
 */
#include "TestTlsIdentity.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace engine::test {
namespace {

void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("TestTlsIdentity: ") + what + " failed");
}

// `issuer` and `issuerKey` go together: both null for a self-signed certificate, both set for one
// signed by an authority.
std::unique_ptr<X509, OpenSslDeleter> makeCertificate(
    EVP_PKEY* subjectKey, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey,
    const std::vector<std::pair<int, const char*>>& extensions) {
    std::unique_ptr<X509, OpenSslDeleter> cert(X509_new());
    // The version field counts from zero, so 2 means X.509 v3, the version that has extensions.
    require(cert && X509_set_version(cert.get(), 2), "X509_new");
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour in the past leaves room for clocks that differ a little.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    require(X509_set_pubkey(cert.get(), subjectKey), "X509_set_pubkey");
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    require(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)), "X509_set_issuer_name");
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The extension values "hash" and "keyid" are worked out from these certificates. The
    // subject's public key must therefore be set already, and the issuer must carry a subject key
    // identifier.
    X509V3_set_ctx(&ctx, signer, cert.get(), nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        require(extension != nullptr, value);
        X509_add_ext(cert.get(), extension, -1);
        // X509_add_ext stores a copy, so the original is still ours to free.
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers all fields and extensions set above. It
    // returns the signature's size, hence the comparison with zero.
    require(X509_sign(cert.get(), issuerKey ? issuerKey : subjectKey, EVP_sha256()) > 0, "X509_sign");
    return cert;
}

} // namespace

TestTlsIdentity::TestTlsIdentity(const std::string& serverIp)
    : _caKey(EVP_EC_gen("P-256")), _serverKey(EVP_EC_gen("P-256")) {
    require(_caKey && _serverKey, "EVP_EC_gen");
    _caCert = makeCertificate(_caKey.get(), "Caiet Test CA", 1, nullptr, nullptr,
                              {{NID_basic_constraints, "critical,CA:TRUE"},
                               {NID_key_usage, "critical,keyCertSign,cRLSign"},
                               {NID_subject_key_identifier, "hash"}});
    std::string san = "IP:" + serverIp;
    _serverCert = makeCertificate(_serverKey.get(), serverIp.c_str(), 2, _caCert.get(), _caKey.get(),
                                  {{NID_basic_constraints, "CA:FALSE"},
                                   {NID_subject_alt_name, san.c_str()},
                                   {NID_ext_key_usage, "serverAuth"},
                                   {NID_authority_key_identifier, "keyid"}});
}

std::string TestTlsIdentity::caPem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    require(bio && PEM_write_bio_X509(bio.get(), _caCert.get()), "PEM_write_bio_X509");
    char* data = nullptr;
    // `data` points into the BIO's own memory, so the text is copied before the BIO is freed on
    // return.
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// The context holds its own references to certificate and key, so it may outlive this object.
std::unique_ptr<SSL_CTX, OpenSslDeleter> TestTlsIdentity::serverContext() const {
    std::unique_ptr<SSL_CTX, OpenSslDeleter> ctx(SSL_CTX_new(TLS_server_method()));
    require(ctx && SSL_CTX_use_certificate(ctx.get(), _serverCert.get()) == 1 &&
                SSL_CTX_use_PrivateKey(ctx.get(), _serverKey.get()) == 1,
            "SSL_CTX setup");
    return ctx;
}

} // namespace engine::test
