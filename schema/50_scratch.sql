-- Staging tables for windows that edit detail lines before saving.
-- Each connection turns every statement here into a TEMPORARY table of the same
-- name, so workstations no longer share (and wipe) each other's lines.
-- Keep every statement starting with the plain create line, no foreign keys.

-- Followers of the transfer being edited, id gives the order they are listed and saved in.
-- Lines reloaded from a stored transfer get sector 0.
CREATE TABLE IF NOT EXISTS attestasi_detail_temp (
  id INT NOT NULL AUTO_INCREMENT,
  nij VARCHAR(20) NULL DEFAULT NULL,
  nama VARCHAR(255) NULL DEFAULT NULL,
  hubungan_keluarga VARCHAR(20) NULL DEFAULT NULL,
  tmpt_lahir VARCHAR(150) NULL DEFAULT NULL,
  tgl_lahir DATE NULL DEFAULT NULL,
  sekpel INT NULL DEFAULT 0,
  keterangan TEXT NULL,
  PRIMARY KEY (id),
  KEY idx_attestasi_temp_nama (nama, nij)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Sunday duty lines, id gives the grid order.
CREATE TABLE IF NOT EXISTS ibadah_minggu_detail_temp (
  id INT NOT NULL AUTO_INCREMENT,
  petugas VARCHAR(10) NULL DEFAULT NULL,
  nimp VARCHAR(20) NULL DEFAULT NULL,
  urut INT NULL DEFAULT NULL,
  PRIMARY KEY (id),
  KEY idx_minggu_temp_petugas (petugas)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- PELKAT meeting lines, the stored columns without kode.
CREATE TABLE IF NOT EXISTS ibadah_pelkat_detail_temp (
  wilayah VARCHAR(20) NULL DEFAULT NULL,
  tempat VARCHAR(20) NULL DEFAULT NULL,
  kelas VARCHAR(30) NULL DEFAULT NULL,
  sts_tuan_rumah VARCHAR(20) NULL DEFAULT NULL,
  tuan_rumah VARCHAR(50) NULL DEFAULT NULL,
  nama_tuan_rumah VARCHAR(255) NULL DEFAULT NULL,
  ayat VARCHAR(255) NULL DEFAULT NULL,
  sts_pf VARCHAR(30) NULL DEFAULT NULL,
  pf VARCHAR(50) NULL DEFAULT NULL,
  nama_pf VARCHAR(255) NULL DEFAULT NULL,
  liturgos VARCHAR(50) NULL DEFAULT NULL,
  nama_liturgos VARCHAR(255) NULL DEFAULT NULL,
  pkt VARCHAR(50) NULL DEFAULT NULL,
  nama_pkt VARCHAR(255) NULL DEFAULT NULL,
  kolekte DECIMAL(15,2) NOT NULL DEFAULT 0,
  syukur DECIMAL(15,2) NOT NULL DEFAULT 0,
  jml_jemaat INT NULL DEFAULT 0,
  keterangan TEXT NULL,
  KEY idx_pelkat_temp_line (wilayah, tempat, kelas)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Holiday duty lines.
CREATE TABLE IF NOT EXISTS ibadah_hariraya_gerejawi_detail_temp (
  id INT NOT NULL AUTO_INCREMENT,
  petugas VARCHAR(10) NULL DEFAULT NULL,
  nimp VARCHAR(20) NULL DEFAULT NULL,
  urut INT NULL DEFAULT NULL,
  PRIMARY KEY (id),
  KEY idx_hariraya_temp_petugas (petugas)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Shuffled council rows of one office. The drawing reads them back without an
-- ORDER BY and expects insertion order, so this table has no primary or unique
-- key: InnoDB then clusters on its internal row id, which grows with each insert.
CREATE TABLE IF NOT EXISTS majelis_group_temp (
  id INT NULL DEFAULT NULL,
  nimp VARCHAR(20) NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Council rows with the group the drawing dealt them.
CREATE TABLE IF NOT EXISTS majelis_group_temp2 (
  id INT NULL DEFAULT NULL,
  nimp VARCHAR(20) NULL DEFAULT NULL,
  grup INT NULL DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Lines of the receipt being edited, one per member; id gives the order they are listed
-- and saved in.
CREATE TABLE IF NOT EXISTS mpag_detail_temp (
  id INT NOT NULL AUTO_INCREMENT,
  nij VARCHAR(20) NULL DEFAULT NULL,
  nominal DECIMAL(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY idx_mpag_temp_nij (nij)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Attendance roll being prepared for the next election.
CREATE TABLE IF NOT EXISTS vote_phmj_validasi_detail_temp (
  nimp VARCHAR(20) NULL DEFAULT NULL,
  pnt_dkn VARCHAR(10) NULL DEFAULT NULL,
  nama_gabung VARCHAR(255) NULL DEFAULT NULL,
  sekpel INT NULL DEFAULT NULL,
  status VARCHAR(5) NULL DEFAULT NULL,
  KEY idx_vote_temp_nimp (nimp),
  KEY idx_vote_temp_order (sekpel, nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Item lines of the lending form being edited, one per (sts_pinjam, nama_barang).
CREATE TABLE IF NOT EXISTS pinjam_barang_detail_temp (
  sts_pinjam VARCHAR(10) NULL DEFAULT NULL,
  nama_barang VARCHAR(150) NULL DEFAULT NULL,
  qty INT NULL DEFAULT 0,
  kondisi_pinjam VARCHAR(255) NULL DEFAULT NULL,
  kondisi_kembali VARCHAR(255) NULL DEFAULT NULL,
  KEY idx_pinjam_temp_line (sts_pinjam, nama_barang)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
