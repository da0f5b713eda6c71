-- Council-executive election: locked attendance rolls, the office being voted, ballots.

-- One row per election, numbered from 100000. The lock inserts without a status,
-- so new elections start 'Open'. A numeric key keeps the order right past 999999.
CREATE TABLE IF NOT EXISTS vote_phmj_validasi (
  no_validasi INT NOT NULL,
  tgl_vote DATE NULL DEFAULT NULL,
  status VARCHAR(10) NOT NULL DEFAULT 'Open',
  PRIMARY KEY (no_validasi),
  KEY idx_vote_validasi_status (status)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Locked roll. status: 'Y' present, 'N' absent, 'U' served two terms, 'T' elected.
CREATE TABLE IF NOT EXISTS vote_phmj_validasi_detail (
  no_validasi INT NOT NULL,
  nimp VARCHAR(20) NOT NULL,
  pnt_dkn VARCHAR(10) NULL DEFAULT NULL,
  nama_gabung VARCHAR(255) NULL DEFAULT NULL,
  status VARCHAR(5) NULL DEFAULT NULL,
  sekpel INT NULL DEFAULT NULL,
  PRIMARY KEY (no_validasi, nimp),
  KEY idx_vote_detail_status (status, sekpel, nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The office being voted right now, at most one row (empty = none).
CREATE TABLE IF NOT EXISTS vote_phmj_urutan (
  jabatan VARCHAR(50) NOT NULL,
  PRIMARY KEY (jabatan)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per ballot, anonymous by design. no_validasi is the election the ballot was
-- cast in (NULL for ballots from before it was recorded), so that counting an office never
-- mixes in an earlier election's ballots.
CREATE TABLE IF NOT EXISTS vote_phmj_pemilihan (
  id INT NOT NULL AUTO_INCREMENT,
  nimp VARCHAR(20) NULL DEFAULT NULL,
  pnt_dkn VARCHAR(10) NULL DEFAULT NULL,
  nama_gabung VARCHAR(255) NULL DEFAULT NULL,
  jabatan VARCHAR(50) NULL DEFAULT NULL,
  no_validasi INT NULL DEFAULT NULL,
  PRIMARY KEY (id),
  KEY idx_vote_pemilihan_jabatan (jabatan, nimp),
  KEY idx_vote_pemilihan_validasi (no_validasi, jabatan, nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
