-- Membership transfers (out of or into the congregation) and their followers.

-- no_att is six digits + '/' + DDMMYYYY + '/ATT'. nij_nik is 'Jemaat Masuk' for incoming ones.
CREATE TABLE IF NOT EXISTS attestasi (
  no_att VARCHAR(30) NOT NULL,
  sts_att VARCHAR(10) NULL DEFAULT NULL,
  tgl DATE NULL DEFAULT NULL,
  no_srt_masuk VARCHAR(100) NULL DEFAULT NULL,
  nij_nik VARCHAR(20) NULL DEFAULT NULL,
  nama VARCHAR(255) NULL DEFAULT NULL,
  alamat_lama VARCHAR(255) NULL DEFAULT NULL,
  sekpel INT NULL DEFAULT 0,
  pindah_ke_dari_jemaat VARCHAR(255) NULL DEFAULT NULL,
  alamat_baru VARCHAR(255) NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (no_att),
  KEY idx_attestasi_tgl (tgl),
  KEY idx_attestasi_sts (sts_att)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Followers of a transfer. A follower may be listed twice under different names,
-- so there is no natural key, only the surrogate id.
CREATE TABLE IF NOT EXISTS attestasi_detail (
  id INT NOT NULL AUTO_INCREMENT,
  no_att VARCHAR(30) NOT NULL,
  nij VARCHAR(20) NULL DEFAULT NULL,
  nama VARCHAR(255) NULL DEFAULT NULL,
  hubungan_keluarga VARCHAR(20) NULL DEFAULT NULL,
  tmpt_lahir VARCHAR(150) NULL DEFAULT NULL,
  tgl_lahir DATE NULL DEFAULT NULL,
  sekpel INT NULL DEFAULT 0,
  keterangan TEXT NULL,
  PRIMARY KEY (id),
  KEY idx_attestasi_detail_no (no_att),
  KEY idx_attestasi_detail_nij (nij)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
