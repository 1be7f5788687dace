"""The simulator's HTTPS side: a TLS context for a second, HTTPS listening port.

With a certificate and key given (PEM files) it serves those; otherwise it makes a self-signed
certificate for 127.0.0.1 and "localhost" at start-up (an EC P-256 key, valid for one day),
written to a private temporary folder that is removed at exit, so that no private key is ever
kept in the source tree. A client that does not trust it sees the certificate question of its
sign-in.
"""

import atexit
import datetime
import ipaddress
import os
import shutil
import ssl
import tempfile


def make_self_signed(folder):
    """Writes cert.pem and key.pem into folder; returns their paths."""
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    now = datetime.datetime.now(datetime.timezone.utc)
    cert = (x509.CertificateBuilder()
            .subject_name(name).issuer_name(name)
            .public_key(key.public_key())
            .serial_number(x509.random_serial_number())
            .not_valid_before(now - datetime.timedelta(minutes=5))
            .not_valid_after(now + datetime.timedelta(days=1))
            .add_extension(x509.SubjectAlternativeName([
                x509.IPAddress(ipaddress.ip_address("127.0.0.1")), x509.DNSName("localhost")]),
                critical=False)
            .sign(key, hashes.SHA256()))
    cert_path = os.path.join(folder, "cert.pem")
    key_path = os.path.join(folder, "key.pem")
    with open(cert_path, "wb") as f:
        f.write(cert.public_bytes(serialization.Encoding.PEM))
    fd = os.open(key_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "wb") as f:
        f.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                  serialization.NoEncryption()))
    return cert_path, key_path


def server_context(cert_path=None, key_path=None):
    """A server TLS context (TLS 1.2 or later) for the given PEM files, or a fresh self-signed
    certificate when none are given."""
    if not cert_path:
        folder = tempfile.mkdtemp(prefix="vsim-tls-")
        atexit.register(shutil.rmtree, folder, True)
        cert_path, key_path = make_self_signed(folder)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(cert_path, key_path)
    return context
