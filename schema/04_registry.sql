-- Families, members and registrations.
-- Dates that do not apply hold 1899-12-30 (day zero), not NULL.
-- sekpel is an integer so that sectors compare and sort as numbers.

-- nik is 'NK-' + five digits. sekpel 1 .. 10.
CREATE TABLE IF NOT EXISTS header_kk (
  nik VARCHAR(20) NOT NULL,
  nama_kk VARCHAR(255) NULL DEFAULT NULL,
  bpk_ibu_sdr VARCHAR(20) NULL DEFAULT NULL,
  alamat VARCHAR(255) NULL DEFAULT NULL,
  tgl_input_daftar DATE NULL DEFAULT NULL,
  sekpel INT NULL DEFAULT NULL,
  foto LONGBLOB NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (nik),
  KEY idx_header_kk_sekpel (sekpel, nama_kk),
  KEY idx_header_kk_nama (nama_kk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- id keeps insertion order (the daily classification walks members by it).
-- nij is 'NJ-' + five family digits + '.' + five digits.
-- Name parts are capped at 80 so that nama_gabung (three parts, two blanks) fits 255.
-- tgl_lahir stays NULL when unknown: the classification reads a missing birth date as age 0.
CREATE TABLE IF NOT EXISTS detail_kk (
  id INT NOT NULL AUTO_INCREMENT,
  nik VARCHAR(20) NOT NULL DEFAULT '',
  nij VARCHAR(20) NOT NULL,
  nama_dpn VARCHAR(80) NULL DEFAULT NULL,
  nama_tengah VARCHAR(80) NULL DEFAULT NULL,
  nama_blkg VARCHAR(80) NULL DEFAULT NULL,
  nama_gabung VARCHAR(255) NULL DEFAULT NULL,
  tmpt_lahir VARCHAR(150) NULL DEFAULT NULL,
  tgl_lahir DATE NULL DEFAULT NULL,
  alamat VARCHAR(255) NULL DEFAULT NULL,
  no_hp VARCHAR(50) NULL DEFAULT NULL,
  suku VARCHAR(100) NULL DEFAULT NULL,
  tgl_input DATE NULL DEFAULT NULL,
  id_card VARCHAR(10) NULL DEFAULT NULL,
  no_id_card VARCHAR(50) NULL DEFAULT NULL,
  sts_kel VARCHAR(20) NULL DEFAULT NULL,
  sex VARCHAR(10) NULL DEFAULT NULL,
  sekpel INT NULL DEFAULT NULL,
  pelkat VARCHAR(10) NULL DEFAULT NULL,
  baptis VARCHAR(10) NULL DEFAULT NULL,
  tmpt_baptis VARCHAR(150) NULL DEFAULT NULL,
  tgl_baptis DATE NULL DEFAULT '1899-12-30',
  sidi VARCHAR(10) NULL DEFAULT NULL,
  tmpt_sidi VARCHAR(150) NULL DEFAULT NULL,
  tgl_sidi DATE NULL DEFAULT '1899-12-30',
  nikah VARCHAR(10) NULL DEFAULT NULL,
  tmpt_nikah VARCHAR(150) NULL DEFAULT NULL,
  tgl_nikah DATE NULL DEFAULT '1899-12-30',
  gol_darah VARCHAR(5) NULL DEFAULT NULL,
  pend_akhir VARCHAR(10) NULL DEFAULT NULL,
  jurusan VARCHAR(100) NULL DEFAULT NULL,
  gelar VARCHAR(50) NULL DEFAULT NULL,
  pekerjaan VARCHAR(100) NULL DEFAULT NULL,
  email VARCHAR(150) NULL DEFAULT NULL,
  bhs_asing_1 VARCHAR(100) NULL DEFAULT NULL,
  skill VARCHAR(255) NULL DEFAULT NULL,
  sts_hidup VARCHAR(20) NULL DEFAULT NULL,
  tmpt_meninggal VARCHAR(150) NULL DEFAULT NULL,
  tgl_meninggal DATE NULL DEFAULT '1899-12-30',
  foto LONGBLOB NULL,
  suku_bangsa VARCHAR(10) NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_detail_kk_nij (nij),
  KEY idx_detail_kk_nik (nik, sts_kel),
  KEY idx_detail_kk_hidup_pelkat (sts_hidup, pelkat),
  KEY idx_detail_kk_hidup_sekpel (sts_hidup, sekpel),
  KEY idx_detail_kk_pelkat (pelkat),
  KEY idx_detail_kk_sekpel (sekpel),
  KEY idx_detail_kk_nama (nama_gabung),
  -- The member picker loads the living members' names in name order from this index
  -- alone, never touching the rows; searches reading only these columns do as well.
  KEY idx_detail_kk_cari (sts_hidup, nama_gabung, nij, nik, sekpel, sts_kel, baptis, sidi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- no_reg is 'REG-' + five digits + '-' + DDMMYYYY. Written once, never changed.
CREATE TABLE IF NOT EXISTS registrasi (
  no_reg VARCHAR(30) NOT NULL,
  tgl_reg DATE NULL DEFAULT NULL,
  nik VARCHAR(20) NULL DEFAULT NULL,
  nij VARCHAR(20) NULL DEFAULT NULL,
  PRIMARY KEY (no_reg),
  KEY idx_registrasi_member (nik, nij),
  KEY idx_registrasi_nij (nij)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
