-- Pastors, vicars, practicum students, council members, council executive and council groups.
-- Officer numbers NIP / NIV / NIM are typed freely by the user: no format, up to 50 characters.

CREATE TABLE IF NOT EXISTS pendeta (
  nip VARCHAR(50) NOT NULL,
  nama_pdt VARCHAR(150) NULL DEFAULT NULL,
  tmp_lahir VARCHAR(150) NULL DEFAULT NULL,
  tgl_lahir DATE NULL DEFAULT NULL,
  jabatan VARCHAR(20) NULL DEFAULT NULL,
  sts_aktif VARCHAR(20) NULL DEFAULT NULL,
  ktp VARCHAR(50) NULL DEFAULT NULL,
  foto LONGBLOB NULL,
  nama_istri_suami VARCHAR(150) NULL DEFAULT NULL,
  jml_anak VARCHAR(10) NULL DEFAULT NULL,
  nama_anak_1 VARCHAR(150) NULL DEFAULT NULL,
  nama_anak_2 VARCHAR(150) NULL DEFAULT NULL,
  nama_anak_3 VARCHAR(150) NULL DEFAULT NULL,
  nama_anak_4 VARCHAR(150) NULL DEFAULT NULL,
  nama_anak_5 VARCHAR(150) NULL DEFAULT NULL,
  nama_anak_6 VARCHAR(150) NULL DEFAULT NULL,
  pindah_dari VARCHAR(150) NULL DEFAULT NULL,
  no_sk_masuk VARCHAR(100) NULL DEFAULT NULL,
  tgl_mulai DATE NULL DEFAULT NULL,
  pindah_ke VARCHAR(150) NULL DEFAULT NULL,
  no_sk_keluar VARCHAR(100) NULL DEFAULT NULL,
  tgl_selesai DATE NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (nip),
  KEY idx_pendeta_jabatan (jabatan, sts_aktif),
  KEY idx_pendeta_nama (nama_pdt),
  KEY idx_pendeta_mulai (tgl_mulai)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS vikaris (
  niv VARCHAR(50) NOT NULL,
  nama_vik VARCHAR(150) NULL DEFAULT NULL,
  tmp_lahir VARCHAR(150) NULL DEFAULT NULL,
  tgl_lahir DATE NULL DEFAULT NULL,
  masa_vik_ke VARCHAR(50) NULL DEFAULT NULL,
  sts_aktif VARCHAR(20) NULL DEFAULT NULL,
  tgl_mulai DATE NULL DEFAULT NULL,
  tgl_selesai DATE NULL DEFAULT NULL,
  pindah_dari VARCHAR(150) NULL DEFAULT NULL,
  no_sk_masuk VARCHAR(100) NULL DEFAULT NULL,
  pindah_ke VARCHAR(150) NULL DEFAULT NULL,
  no_sk_keluar VARCHAR(100) NULL DEFAULT NULL,
  foto LONGBLOB NULL,
  ktp VARCHAR(50) NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (niv),
  KEY idx_vikaris_status (sts_aktif),
  KEY idx_vikaris_nama (nama_vik),
  KEY idx_vikaris_mulai (tgl_mulai)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS mhs_praktek (
  nim VARCHAR(50) NOT NULL,
  nama VARCHAR(150) NULL DEFAULT NULL,
  tmp_lahir VARCHAR(150) NULL DEFAULT NULL,
  tgl_lahir DATE NULL DEFAULT NULL,
  no_surat_praktek VARCHAR(100) NULL DEFAULT NULL,
  sts_aktif VARCHAR(20) NULL DEFAULT NULL,
  tgl_mulai DATE NULL DEFAULT NULL,
  tgl_selesai DATE NULL DEFAULT NULL,
  kampus VARCHAR(150) NULL DEFAULT NULL,
  foto LONGBLOB NULL,
  ktp VARCHAR(50) NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (nim),
  KEY idx_mhs_praktek_status (sts_aktif),
  KEY idx_mhs_praktek_nama (nama),
  KEY idx_mhs_praktek_mulai (tgl_mulai)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per member per council term. nimp is 'MJ-' + five digits + '-1' (man) or '-2' (woman).
-- id is read by the random group drawing. alasan_selesai stays NULL unless the term ended.
-- pswd is the validation PIN, kept wide in case it is ever stored hashed, compared case-sensitively.
CREATE TABLE IF NOT EXISTS majelis (
  id INT NOT NULL AUTO_INCREMENT,
  nimp VARCHAR(20) NOT NULL,
  nij VARCHAR(20) NULL DEFAULT NULL,
  pnt_dkn VARCHAR(10) NULL DEFAULT NULL,
  periode VARCHAR(20) NULL DEFAULT NULL,
  sts_aktif VARCHAR(20) NULL DEFAULT NULL,
  tgl_mulai DATE NULL DEFAULT NULL,
  tgl_selesai DATE NULL DEFAULT NULL,
  alasan_selesai VARCHAR(255) NULL DEFAULT NULL,
  foto LONGBLOB NULL,
  pswd VARCHAR(255) COLLATE utf8mb4_bin NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_majelis_nimp (nimp),
  KEY idx_majelis_nij (nij),
  KEY idx_majelis_jabatan (pnt_dkn, sts_aktif),
  KEY idx_majelis_status (sts_aktif)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Council executive. The window keeps one row per council term: an existing nimp
-- is always updated, never inserted again.
CREATE TABLE IF NOT EXISTS phmj (
  nimp VARCHAR(20) NOT NULL,
  jabatan VARCHAR(30) NULL DEFAULT NULL,
  sts_aktif VARCHAR(20) NULL DEFAULT NULL,
  tgl_mulai DATE NULL DEFAULT NULL,
  tgl_selesai DATE NULL DEFAULT NULL,
  periode VARCHAR(20) NULL DEFAULT NULL,
  foto LONGBLOB NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (nimp),
  KEY idx_phmj_status (sts_aktif)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Council service groups, one row per council number.
-- id copies majelis.id and lastupdate the drawing date, both only set by the random drawing,
-- foto only by a manual assignment.
CREATE TABLE IF NOT EXISTS majelis_group (
  nimp VARCHAR(20) NOT NULL,
  id INT NULL DEFAULT NULL,
  grup INT NULL DEFAULT NULL,
  foto LONGBLOB NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  lastupdate DATE NULL DEFAULT NULL,
  PRIMARY KEY (nimp),
  KEY idx_majelis_group_grup (grup),
  KEY idx_majelis_group_id (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
