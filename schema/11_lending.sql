-- Item lending forms and their item lines.

-- no_blanko is a five-digit sequence + '/' + DDMMYYYY + '/PBA'.
-- nij is the borrower's member, pastor, vicar or student number.
-- sts_lengkap is 'Ya' once everything is back (the form is then closed).
CREATE TABLE IF NOT EXISTS pinjam_barang (
  no_blanko VARCHAR(30) NOT NULL,
  tgl DATE NULL DEFAULT NULL,
  sts_peminjam VARCHAR(30) NULL DEFAULT NULL,
  nij VARCHAR(50) NULL DEFAULT NULL,
  nama VARCHAR(255) NULL DEFAULT NULL,
  keperluan VARCHAR(255) NULL DEFAULT NULL,
  sekpel INT NULL DEFAULT NULL,
  sts_lengkap VARCHAR(10) NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (no_blanko),
  KEY idx_pinjam_barang_tgl (tgl)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- sts_pinjam is 'PINJAM' or 'KEMBALI', an item may have one line of each.
CREATE TABLE IF NOT EXISTS pinjam_barang_detail (
  id INT NOT NULL AUTO_INCREMENT,
  no_blanko VARCHAR(30) NOT NULL,
  nama_barang VARCHAR(150) NULL DEFAULT NULL,
  qty INT NULL DEFAULT 0,
  sts_pinjam VARCHAR(10) NULL DEFAULT NULL,
  kondisi_pinjam VARCHAR(255) NULL DEFAULT NULL,
  kondisi_kembali VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (id),
  KEY idx_pinjam_barang_detail_no (no_blanko),
  KEY idx_pinjam_barang_detail_sts (sts_pinjam)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
